/*
 * Keeps the play state of one emitter: a main track for the clip and a list of one-shot tracks.
 * Play, Pause and PlayOneShot only change this state; the AudioSystem moves the positions and
 * creates the device voices on its next pass. Voices are given back through the system the source
 * is registered in, so stopping has to come before unregistering.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace hh {

namespace {
constexpr size_t kOneShotReserve = 8;
}

HH_BIND(AudioSource) {
  b.field("clip", &AudioSource::clip);
  b.field("volume", &AudioSource::volume);
  b.field("pitch", &AudioSource::pitch);
  b.field("loop", &AudioSource::loop);
  b.field("mute", &AudioSource::mute);
  b.field("playOnAwake", &AudioSource::playOnAwake);
  b.field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
  b.field("spatialBlend", &AudioSource::spatialBlend);
  b.field("minDistance", &AudioSource::minDistance);
  b.field("maxDistance", &AudioSource::maxDistance);
  b.method("Play", &AudioSource::Play);
  b.method("Stop", &AudioSource::Stop);
  b.method("Pause", &AudioSource::Pause);
  b.method("UnPause", &AudioSource::UnPause);
  b.readonly("isPlaying", [](const AudioSource& s) { return s.isPlaying(); });
  b.readonly("isPaused", [](const AudioSource& s) { return s.isPaused(); });
  b.readonly("oneShotCount", [](const AudioSource& s) { return s.oneShotCount(); });
  b.property(
      "time", [](const AudioSource& s) { return s.time(); }, [](AudioSource& s, float t) { s.SetTime(t); });
}

// The tracks, play flags and registration stay at their defaults, since a copied voice id would
// let two sources free the same voice.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      ignoreListenerPause(o.ignoreListenerPause),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance) {}

// registeredIn_ is null after OnDisable or once the system is destroyed, and by then the tracks
// hold no voice to free.
AudioSource::~AudioSource() {
  if (registeredIn_) {
    Stop();
    registeredIn_->Unregister(*this);
  }
}

void AudioSource::StopTrack(Track& t) {
  if (t.voice != kNoVoice && registeredIn_) {
    registeredIn_->backend().Stop(t.voice);
    registeredIn_->backend().DestroyVoice(t.voice);
  }
  t = Track{};
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    log().Warning("Can not play a disabled audio source");
    return;
  }
  StopTrack(main_);
  // Pause covers the whole source, so this also resumes one-shots that were being held.
  paused_ = false;
  playing_ = clip != nullptr;
  // The track keeps its own clip, which lets AdvanceSource notice when the public field is changed
  // during play.
  if (playing_) main_.clip = clip;
}

void AudioSource::Stop() {
  StopTrack(main_);
  for (Track& t : oneShots_) StopTrack(t);
  oneShots_.clear();
  playing_ = false;
  paused_ = false;
}

void AudioSource::Pause() {
  // An idle source ignores the call, so a later PlayOneShot does not start out held.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!isActiveAndEnabled()) {
    log().Warning("Can not play a disabled audio source");
    return;
  }
  if (oneShots_.capacity() < kOneShotReserve) oneShots_.reserve(kOneShotReserve);
  Track t;
  t.clip = std::move(oneShot);
  t.volumeScale = std::max(0.0f, volumeScale);
  oneShots_.push_back(std::move(t));
}

bool AudioSource::isPlaying() const {
  return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::SetTime(float seconds) {
  // playing_ also guarantees that main_.clip is set, which the next line relies on.
  if (!playing_) return;
  const float length = main_.clip->length();
  main_.position = std::clamp(seconds, 0.0f, std::max(0.0f, length));
  // The device restarts from the new position at the next sync.
  main_.voiceRunning = false;
}

void AudioSource::OnEnable() {
  if (auto* system = world().GetSystem<AudioSystem>()) {
    system->Register(*this);
    registeredIn_ = system;
  }
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // StopTrack needs registeredIn_ to free the voices, so the pointer is cleared last.
  Stop();
  if (registeredIn_) registeredIn_->Unregister(*this);
  registeredIn_ = nullptr;
}

}  // namespace hh
