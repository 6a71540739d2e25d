/*
 * Drives two looping sources from the vehicle's state each frame and builds them for a vehicle.
 * AddTruckSounds creates both as child objects and hands them to a TruckSounds, whose Update then
 * decides when they play. The clips come from a store kept in the world's statics, so a second
 * vehicle reuses them.
 */
#include "content/mission/truck_sounds.h"

#include <algorithm>
#include <map>
#include <memory>

#include "content/sound/sound_bank.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/world.h"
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
  // With the default pitches, half revs give 0.8 + 0.5 * 0.9 = 1.25.
  engine.pitch = math::Lerp(idlePitch, maxPitch, revs);
  // The greater of revs and throttle counts, so full throttle at idle speed is already at full
  // volume, while half revs with no throttle give 0.725.
  engine.volume = math::Lerp(0.45f, 1.0f, std::max(revs, v.throttleInput()));
}

void TruckSounds::UpdateHorn(AudioSource& horn) const {
  if (!horn.isActiveAndEnabled()) return;
  // Without a button this is false, so the horn stays silent and one still sounding is stopped.
  const bool wanted = hornButton && hornButton->held();
  if (wanted && !horn.isPlaying()) horn.Play();
  if (!wanted && horn.isPlaying()) horn.Stop();
}

}  // namespace hh

namespace hh::content {

namespace {

// Made once per run and shared by every vehicle: synthesising the two loops was a tenth of a mission's
// build, and more with a parked machine beside the truck.
struct VehicleClips {
  std::map<sound::SoundId, AudioClipPtr> clips;
};

// Indexing adds an empty entry for a new id, and the reference lets the new clip be stored in
// place; later calls find it there and skip the synthesis.
AudioClipPtr ClipOf(World& world, sound::SoundId id) {
  AudioClipPtr& clip = world.Statics<VehicleClips>().clips[id];
  if (!clip) clip = std::make_shared<const AudioClip>(sound::Make(id));
  return clip;
}

AudioSource& AddSound(World& world, GameObject& parent, const char* name, sound::SoundId id) {
  GameObject& o = world.CreateObject(name, &parent.transform());
  AudioSource& s = o.AddComponent<AudioSource>();
  s.clip = ClipOf(world, id);
  s.loop = true;
  // Update starts the loops; otherwise the horn could sound before its button is held.
  s.playOnAwake = false;
  s.spatialBlend = 0.6f;
  s.minDistance = 8;
  return s;
}

}  // namespace

TruckSounds& AddTruckSounds(World& world, GameObject& vehicle, VehicleController& controller,
                            MobileInputButton* hornButton) {
  TruckSounds& sounds = vehicle.AddComponent<TruckSounds>();
  sounds.vehicle = Ref<VehicleController>(&controller);
  sounds.engineSource =
      Ref<AudioSource>(&AddSound(world, vehicle, "EngineSound", sound::SoundId::EngineIdle));
  sounds.hornSource = Ref<AudioSource>(&AddSound(world, vehicle, "Horn", sound::SoundId::AirHorn));
  sounds.hornButton = Ref<MobileInputButton>(hornButton);
  return sounds;
}

}  // namespace hh::content
