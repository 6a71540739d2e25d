// Voices: one OpenAL source each, reused once destroyed.
#include "platform/audio/openal/openal_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace hh {

namespace {

// OpenAL is right-handed with -Z forward; the world is left-handed with +Z forward.
Vector3 ToAl(Vector3 v) {
  return {v.x, v.y, -v.z};
}

float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

// Voice ids start at 1, one above the slot's index in voices_. A destroyed voice yields null, so a
// late call on its id does nothing until FreeSlot hands the same id out again; from then on it
// reaches the new voice.
OpenAlBackend::Voice* OpenAlBackend::Live(VoiceId voice) {
  if (voice == kNoVoice || voice > voices_.size()) return nullptr;
  Voice& v = voices_[voice - 1];
  return v.live ? &v : nullptr;
}

const OpenAlBackend::Voice* OpenAlBackend::Live(VoiceId voice) const {
  if (voice == kNoVoice || voice > voices_.size()) return nullptr;
  const Voice& v = voices_[voice - 1];
  return v.live ? &v : nullptr;
}

// Puts the source back to a flat, silent start: relative to the listener at the origin, full gain,
// normal pitch. The stop comes first because OpenAL does not accept a buffer change on a playing
// or paused source. The caller must have bound the context.
void OpenAlBackend::Reset(Voice& v) {
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  alSourcef(v.source, AL_GAIN, 1.0f);
  alSourcef(v.source, AL_PITCH, 1.0f);
  alSourcei(v.source, AL_LOOPING, AL_FALSE);
  alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(v.source, AL_POSITION, 0, 0, 0);
  v.loop = false;
}

// Takes a destroyed slot before making a new source. Such a slot needs no Reset here, because
// DestroyVoice did it before listing the slot as free.
VoiceId OpenAlBackend::FreeSlot() {
  if (!free_.empty()) {
    const VoiceId id = free_.back();
    free_.pop_back();
    return id;
  }
  ALuint source = 0;
  if (int(voices_.size()) < maxVoices_) {
    // Reading the error clears it, so the check after alGenSources sees only that call's result.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) source = 0;
  }
  if (!source) {
    if (!outOfVoicesLogged_) log_.Warning("audio: out of voices; further sounds play silently");
    outOfVoicesLogged_ = true;
    return kNoVoice;
  }
  voices_.push_back(Voice{source, nullptr, false, false});
  Reset(voices_.back());
  return VoiceId(voices_.size());
}

VoiceId OpenAlBackend::CreateVoice(std::shared_ptr<const AudioClip> clip) {
  Bind();
  // The buffer comes before the slot, so a clip that cannot be played uses up no voice.
  const ALuint buffer = buffers_->Acquire(clip);
  if (!buffer) return kNoVoice;
  const VoiceId id = FreeSlot();
  if (id == kNoVoice) {
    // Acquire has already counted this use; without the release the buffer could not be dropped
    // before Clear.
    buffers_->Release(clip.get());
    return kNoVoice;
  }
  Voice& v = voices_[id - 1];
  alSourcei(v.source, AL_BUFFER, ALint(buffer));
  // Holding the clip keeps its address, the buffer cache's key, valid until DestroyVoice releases
  // it.
  v.clip = std::move(clip);
  v.live = true;
  ++live_;
  return id;
}

void OpenAlBackend::DestroyVoice(VoiceId voice) {
  Voice* v = Live(voice);
  if (!v) return;
  Bind();
  // Detaches the buffer before its use is given back, since OpenAL will not delete a buffer that a
  // source still holds.
  Reset(*v);
  buffers_->Release(v->clip.get());
  v->clip.reset();
  v->live = false;
  free_.push_back(voice);
  --live_;
}

void OpenAlBackend::SetGain(VoiceId voice, float gain) {
  if (Voice* v = Live(voice)) {
    Bind();
    // OpenAL rejects negative gains, so they become 0; a NaN or infinite gain turns silent rather
    // than loud.
    alSourcef(v->source, AL_GAIN, std::max(0.0f, Finite(gain, 0.0f)));
  }
}

void OpenAlBackend::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Live(voice)) {
    Bind();
    alSourcef(v->source, AL_PITCH, std::max(0.0f, Finite(pitch, 1.0f)));
  }
}

void OpenAlBackend::SetPosition(VoiceId voice, Vector3 position, bool spatial) {
  Voice* v = Live(voice);
  if (!v) return;
  Bind();
  const bool finite = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
  const Vector3 p = spatial && finite ? ToAl(position) : Vector3{};
  // A flat sound sits on the listener, wherever it moves.
  alSourcei(v->source, AL_SOURCE_RELATIVE, spatial && finite ? AL_FALSE : AL_TRUE);
  alSource3f(v->source, AL_POSITION, p.x, p.y, p.z);
}

void OpenAlBackend::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Live(voice)) {
    Bind();
    v->loop = loop;
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
}

void OpenAlBackend::Play(VoiceId voice, float offsetSeconds) {
  Voice* v = Live(voice);
  if (!v) return;
  Bind();
  const float length = v->clip->length();
  float offset = std::max(0.0f, Finite(offsetSeconds, 0.0f));
  // A loop wraps: an offset of 5 s into a 2 s clip starts at 1 s.
  if (v->loop) offset = std::fmod(offset, length);
  if (offset >= length) {
    // Already past the end of a one-shot: nothing is left to hear.
    alSourceStop(v->source);
    return;
  }
  // Set before the play call so that a stopped source starts at the offset instead of at its
  // beginning.
  alSourcef(v->source, AL_SEC_OFFSET, offset);
  alSourcePlay(v->source);
}

void OpenAlBackend::Pause(VoiceId voice) {
  if (Voice* v = Live(voice)) {
    Bind();
    alSourcePause(v->source);
  }
}

// The voice keeps its clip and buffer, so Play can start it again; only DestroyVoice gives them
// up.
void OpenAlBackend::Stop(VoiceId voice) {
  if (Voice* v = Live(voice)) {
    Bind();
    alSourceStop(v->source);
  }
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Live(voice);
  if (!v) return false;
  Bind();
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlBackend::SetListener(Vector3 position, Quaternion rotation) {
  Bind();
  const Vector3 p = ToAl(position);
  // Directions are mirrored like positions: with no rotation, forward (0, 0, 1) becomes (0, 0,
  // -1), which is OpenAL's own default.
  const Vector3 at = ToAl(rotation * Vector3{0, 0, 1});
  const Vector3 up = ToAl(rotation * Vector3{0, 1, 0});
  const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace hh
