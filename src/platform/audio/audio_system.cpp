/*
 * Moves every registered source along its timeline once per frame, then makes the device match.
 * AdvanceSource decides what still plays before SyncSource updates, starts or pauses voices, so a
 * track that ended in this frame is not started. The timeline does not depend on the device: a
 * source without a voice advances and ends just the same. Sources and listeners are held as plain
 * pointers and must unregister before they go away.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace hh {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  // Sources that outlive the system (a world torn down out of order) must not reach it any more.
  for (AudioSource* s : sources_) {
    s->registeredIn_ = nullptr;
    s->main_.voice = kNoVoice;
    for (auto& t : s->oneShots_) t.voice = kNoVoice;
  }
}

void AudioSystem::SetListenerVolume(float v) {
  listenerVolume_ = math::Clamp01(v);
}

void AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioSystem::Register(AudioListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
    listeners_.push_back(&listener);
}

void AudioSystem::Unregister(AudioListener& listener) {
  std::erase(listeners_, &listener);
}

// Gain falls as minDistance over distance: with limits 1 and 500, a source 4 away gets 0.25, one
// at 0.5 gets 1, and past 500 it stays at 0.002. The floor on minDistance keeps the divisor above
// zero.
float AudioSystem::DistanceAttenuation(float distance, float minDistance, float maxDistance) {
  minDistance = std::max(minDistance, 1e-3f);
  maxDistance = std::max(maxDistance, minDistance);
  const float d = std::clamp(distance, minDistance, maxDistance);
  return minDistance / d;
}

float AudioSystem::EffectiveGain(const AudioSource& source) const {
  if (source.mute) return 0;
  float gain = math::Clamp01(source.volume) * listenerVolume_;
  const float blend = math::Clamp01(source.spatialBlend);
  if (blend > 0 && listener()) {
    const float distance =
        Vector3::Distance(source.transform().position(), listener()->transform().position());
    // A blend of 0.5 at attenuation 0.25 gives a factor of 0.625, so volume 0.8 under listener
    // volume 0.5 ends at 0.25.
    gain *= math::Lerp(1.0f, DistanceAttenuation(distance, source.minDistance, source.maxDistance), blend);
  }
  return gain;
}

void AudioSystem::Advance(float dt) {
  dt = std::max(0.0f, dt);
  for (AudioSource* s : sources_) {
    AdvanceSource(*s, dt);
    SyncSource(*s);
  }
  SyncListener();
}

void AudioSystem::AdvanceSource(AudioSource& s, float dt) {
  if (s.paused_ || (paused_ && !s.ignoreListenerPause)) return;
  // A negative pitch counts as 0 and holds the position.
  const float step = dt * std::max(0.0f, s.pitch);
  if (s.playing_) {
    AudioSource::Track& m = s.main_;
    const float length = m.clip->length();
    // A new clip assigned while playing stops the old one.
    if (s.clip != m.clip || length <= 0) {
      s.StopTrack(m);
      s.playing_ = false;
    } else if (m.position += step; m.position >= length) {
      if (s.loop) {
        // Keeps the overshoot: 2.3 seconds into a 2 second clip continues at 0.3. A zero length
        // was handled above, so fmod has a real divisor.
        m.position = std::fmod(m.position, length);
      } else {
        s.StopTrack(m);
        s.playing_ = false;
      }
    }
  }
  auto& shots = s.oneShots_;
  for (size_t i = 0; i < shots.size();) {
    shots[i].position += step;
    if (shots[i].position < shots[i].clip->length()) {
      ++i;
      continue;
    }
    // The voice must be freed before its track is overwritten. The last one-shot then fills the
    // gap, and i stays put because that one has not been advanced yet.
    s.StopTrack(shots[i]);
    shots[i] = std::move(shots.back());
    shots.pop_back();
  }
}

void AudioSystem::SyncSource(AudioSource& s) {
  const bool running = !s.paused_ && !(paused_ && !s.ignoreListenerPause);
  const float gain = EffectiveGain(s);
  const bool spatial = s.spatialBlend > 0;
  const Vector3 position = s.transform().position();
  auto sync = [&](AudioSource::Track& t, float trackGain, bool loop) {
    // A voice is made on the first sync and, if the device had none, asked for again each frame;
    // it then joins at the track's current position.
    if (t.voice == kNoVoice) {
      t.voice = backend_->CreateVoice(t.clip);
      t.voiceRunning = false;
      if (t.voice == kNoVoice) return;  // out of device voices: the timeline still runs
    }
    backend_->SetGain(t.voice, trackGain);
    backend_->SetPitch(t.voice, std::max(0.0f, s.pitch));
    backend_->SetPosition(t.voice, position, spatial);
    backend_->SetLoop(t.voice, loop);
    // Play and Pause go out only when the state flips. Resuming is a Play at the held position,
    // and SetTime clears voiceRunning to get a fresh Play here.
    if (running && !t.voiceRunning) backend_->Play(t.voice, t.position);
    if (!running && t.voiceRunning) backend_->Pause(t.voice);
    t.voiceRunning = running;
  };
  if (s.playing_) sync(s.main_, gain, s.loop);
  for (AudioSource::Track& t : s.oneShots_) sync(t, gain * t.volumeScale, false);
}

void AudioSystem::SyncListener() {
  // With no listener the device keeps the last pose it was given.
  if (const AudioListener* l = listener())
    backend_->SetListener(l->transform().position(), l->transform().rotation());
}

void AudioSystem::OnEndFrame(World& world) {
  Advance(world.time.unscaledDeltaTime);
}

}  // namespace hh
