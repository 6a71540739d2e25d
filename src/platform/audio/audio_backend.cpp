/*
 * Records what each voice was told instead of playing it. Voice ids are slot numbers counted from
 * 1, which leaves 0 to mean no voice, and destroyed slots are handed out again. Calls on a voice
 * look it up first and quietly ignore an id that is unknown or destroyed.
 */
#include "platform/audio/audio_backend.h"

namespace hh {

NullAudioBackend::VoiceState* NullAudioBackend::Slot(VoiceId voice) {
  if (voice == kNoVoice || voice > voices_.size()) return nullptr;
  VoiceState& v = voices_[voice - 1];
  return v.live ? &v : nullptr;
}

const NullAudioBackend::VoiceState* NullAudioBackend::Find(VoiceId voice) const {
  if (voice == kNoVoice || voice > voices_.size()) return nullptr;
  const VoiceState& v = voices_[voice - 1];
  return v.live ? &v : nullptr;
}

// Takes the last freed slot before growing the list: after voices 1, 2 and 3, destroying 2 makes
// the next id 2 again. Growing can move the states, so a pointer from Find must not be kept across
// this call.
VoiceId NullAudioBackend::CreateVoice(std::shared_ptr<const AudioClip> clip) {
  VoiceId id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    voices_.emplace_back();
    id = VoiceId(voices_.size());
  }
  voices_[id - 1] = VoiceState{};
  voices_[id - 1].clip = std::move(clip);
  voices_[id - 1].live = true;
  ++live_;
  return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
  VoiceState* v = Slot(voice);
  // A second destroy ends here; otherwise the id would enter free_ twice and two voices would
  // share one slot.
  if (!v) return;
  *v = VoiceState{};
  free_.push_back(voice);
  --live_;
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
  if (VoiceState* v = Slot(voice)) v->gain = gain;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (VoiceState* v = Slot(voice)) v->pitch = pitch;
}

void NullAudioBackend::SetPosition(VoiceId voice, Vector3 position, bool spatial) {
  if (VoiceState* v = Slot(voice)) {
    v->position = position;
    v->spatial = spatial;
  }
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
  if (VoiceState* v = Slot(voice)) v->loop = loop;
}

void NullAudioBackend::Play(VoiceId voice, float offsetSeconds) {
  if (VoiceState* v = Slot(voice)) {
    v->playing = true;
    v->startOffset = offsetSeconds;
  }
}

void NullAudioBackend::Pause(VoiceId voice) {
  if (VoiceState* v = Slot(voice)) v->playing = false;
}

void NullAudioBackend::Stop(VoiceId voice) {
  if (VoiceState* v = Slot(voice)) v->playing = false;
}

void NullAudioBackend::SetListener(Vector3 position, Quaternion) {
  listenerPosition_ = position;
}

}  // namespace hh
