/*
 * Lets a listener component and four free functions reach the volume and pause held by the world's
 * AudioSystem; the component stores neither. Enabling and disabling add it to and remove it from
 * that system's list of listeners.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace hh {

HH_BIND(AudioListener) {
  b.property(
      "volume", [](const AudioListener& l) { return l.volume(); },
      [](AudioListener& l, float v) { l.SetVolume(v); });
  b.property(
      "pause", [](const AudioListener& l) { return l.pause(); },
      [](AudioListener& l, bool on) { l.SetPause(on); });
}

float AudioListener::volume() const {
  return ListenerVolume(world());
}
void AudioListener::SetVolume(float v) {
  SetListenerVolume(world(), v);
}
bool AudioListener::pause() const {
  return ListenerPaused(world());
}
void AudioListener::SetPause(bool on) {
  SetListenerPaused(world(), on);
}

// Only a system that exists at this moment is told; without one, enabling registers nothing.
void AudioListener::OnEnable() {
  if (auto* system = world().GetSystem<AudioSystem>()) system->Register(*this);
}

void AudioListener::OnDisable() {
  if (auto* system = world().GetSystem<AudioSystem>()) system->Unregister(*this);
}

float ListenerVolume(const World& world) {
  const auto* system = world.GetSystem<AudioSystem>();
  return system ? system->listenerVolume() : 1.0f;
}

// Without a system the value is dropped: setting 0.5 then still reads back as 1.
void SetListenerVolume(World& world, float volume) {
  if (auto* system = world.GetSystem<AudioSystem>()) system->SetListenerVolume(volume);
}

bool ListenerPaused(const World& world) {
  const auto* system = world.GetSystem<AudioSystem>();
  return system && system->paused();
}

void SetListenerPaused(World& world, bool paused) {
  if (auto* system = world.GetSystem<AudioSystem>()) system->SetPaused(paused);
}

}  // namespace hh
