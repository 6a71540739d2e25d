#pragma once
// The ears of the scene, usually on the main camera. Volume and pause are global (one per world, kept
// by the AudioSystem): setting them on any listener, or through the free functions, affects every source.
#include "platform/core/behaviour.h"

namespace hh {

class World;

class AudioListener : public Behaviour {
  HH_CLASS(AudioListener, Behaviour)

 public:
  // Global listener volume 0..1 and pause; without an AudioSystem they read 1 and false.
  float volume() const;
  void SetVolume(float v);
  bool pause() const;
  void SetPause(bool on);

  void OnEnable() override;
  void OnDisable() override;
};

float ListenerVolume(const World& world);
void SetListenerVolume(World& world, float volume);
bool ListenerPaused(const World& world);
void SetListenerPaused(World& world, bool paused);

}  // namespace hh
