#pragma once
// The truck's sounds: the engine loop, its pitch and loudness following engine speed and load, silent
// while the engine is off; and the air horn, sounding while the HUD's horn button is held.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class AudioSource;
class GameObject;
class MobileInputButton;
class VehicleController;
class World;

class TruckSounds : public Behaviour {
  HH_CLASS(TruckSounds, Behaviour)

 public:
  Ref<VehicleController> vehicle;
  Ref<AudioSource> engineSource;
  Ref<AudioSource> hornSource;
  Ref<MobileInputButton> hornButton;
  float idlePitch = 0.8f;
  float maxPitch = 1.7f;

  void Update() override;

 private:
  void UpdateEngine(VehicleController& v, AudioSource& engine) const;
  void UpdateHorn(AudioSource& horn) const;
};

}  // namespace hh

namespace hh::content {

// The engine loop and the air horn under a vehicle ("EngineSound", "Horn"), sounding through TruckSounds.
TruckSounds& AddTruckSounds(World& world, GameObject& vehicle, VehicleController& controller,
                            MobileInputButton* hornButton);

}  // namespace hh::content
