#include "content/mission/mission_weather.h"

#include <memory>

#include "content/art/textures.h"
#include "content/sound/sound_bank.h"
#include "content/world_kit.h"
#include "driving/ambience.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_scene.h"

namespace hh::content {

namespace {

// Made once per run: the loops take a moment to synthesise.
struct AmbienceClips {
  AudioClipPtr rain;
  AudioClipPtr forest;
};

AudioClipPtr ClipOf(World& world, sound::SoundId id) {
  AmbienceClips& c = world.Statics<AmbienceClips>();
  AudioClipPtr& clip = id == sound::SoundId::Rain ? c.rain : c.forest;
  if (!clip) clip = std::make_shared<const AudioClip>(sound::Make(id));
  return clip;
}

void AddLoop(World& world, GameObject& object, sound::SoundId id, float volume) {
  AudioSource& s = object.AddComponent<AudioSource>();
  s.clip = ClipOf(world, id);
  s.loop = true;
  s.volume = volume;
  s.spatialBlend = 0;
}

// A clear summer afternoon: a light haze softens the hills and the far edge of the ground.
void ClearLook(RenderSettings& s) {
  s.ambientLight = {0.4f, 0.43f, 0.48f, 1};
  s.skyColor = {0.36f, 0.56f, 0.86f, 1};
  s.horizonColor = {0.78f, 0.84f, 0.9f, 1};
  s.fogStartDistance = 200;
  s.fogEndDistance = 760;
}

// Low grey cloud: a flat, cool light and the hills lost in the murk.
void RainLook(RenderSettings& s) {
  s.ambientLight = {0.36f, 0.38f, 0.41f, 1};
  s.skyColor = {0.42f, 0.45f, 0.5f, 1};
  s.horizonColor = {0.6f, 0.62f, 0.65f, 1};
  s.fogStartDistance = 60;
  s.fogEndDistance = 420;
}

// Streaks falling from a wide sheet above the start; the truck picks the sheet up and carries it.
void BuildRain(World& world, Vector3 start) {
  GameObject& effect = world.CreateObject("RainEffect");
  effect.transform().SetPosition(start + Vector3{0, 14, -6});   // over the truck and the chase view
  effect.transform().SetRotation(Quaternion::Euler(90, 0, 0));  // +Z straight down
  ParticleSystem& p = effect.AddComponent<ParticleSystem>();
  p.emissionRate = 1300;
  p.maxParticles = 1600;
  p.startLifetime = 1.2f;
  p.startSpeed = 15;
  p.gravityModifier = 0.4f;
  p.startSize = 0.07f;
  p.startColor = Color{0.85f, 0.9f, 1.0f, 0.8f};
  p.shapeAngle = 3;
  p.shapeBox = {36, 48, 2};  // across, along the road (local y is world z), height
  p.simulationSpace = SimulationSpace::World;
  MaterialPtr drops = MakeMaterial(std::string(shaders::kParticles), "rain");
  drops->SetMainTexture(MakeTexture("raindrop", art::MakeRainDrop()));
  drops->SetColor("_TintColor", Color{0.5f, 0.5f, 0.5f, 0.5f});
  p.material = drops;
  AddLoop(world, effect, sound::SoundId::Rain, 0.55f);
  RainFallow& follow = world.CreateObject("Weather").AddComponent<RainFallow>();
  follow.Effect = Ref<GameObject>(&effect);
}

}  // namespace

bool IsRainyMission(int mission) {
  return mission >= 0 && mission % 3 == 2;
}

float SetWeather(World& world, bool rain, Vector3 start) {
  RenderSettings& s = world.GetSystem<RenderScene>()->settings;
  s.fog = true;
  s.fogMode = FogMode::Linear;
  if (rain) {
    RainLook(s);
    BuildRain(world, start);
  } else {
    ClearLook(s);
    AddLoop(world, world.CreateObject("Ambience"), sound::SoundId::Forest, 0.35f);
  }
  s.fogColor = s.horizonColor;
  return rain ? 0.5f : 1.15f;
}

}  // namespace hh::content
