#include "content/mission/truck_sounds.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/vehicle/mobile_input_button.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh {

HH_BIND(TruckSounds) {
  b.field("vehicle", &TruckSounds::vehicle);
  b.field("engineSource", &TruckSounds::engineSource);
  b.field("hornSource", &TruckSounds::hornSource);
  b.field("hornButton", &TruckSounds::hornButton);
  b.field("idlePitch", &TruckSounds::idlePitch);
  b.field("maxPitch", &TruckSounds::maxPitch);
}

void TruckSounds::Update() {
  if (vehicle && engineSource) UpdateEngine(*vehicle, *engineSource);
  if (hornSource) UpdateHorn(*hornSource);
}

void TruckSounds::UpdateEngine(VehicleController& v, AudioSource& engine) const {
  if (!engine.isActiveAndEnabled()) return;  // silenced with the scene's sounds (the results)
  if (!v.engineRunning()) {
    if (engine.isPlaying()) engine.Stop();
    return;
  }
  if (!engine.isPlaying()) engine.Play();
  const float revs = math::InverseLerp(v.idleRpm, v.maxRpm, v.rpm());
  engine.pitch = math::Lerp(idlePitch, maxPitch, revs);
  engine.volume = math::Lerp(0.45f, 1.0f, std::max(revs, v.throttleInput()));
}

void TruckSounds::UpdateHorn(AudioSource& horn) const {
  if (!horn.isActiveAndEnabled()) return;
  const bool wanted = hornButton && hornButton->held();
  if (wanted && !horn.isPlaying()) horn.Play();
  if (!wanted && horn.isPlaying()) horn.Stop();
}

}  // namespace hh
