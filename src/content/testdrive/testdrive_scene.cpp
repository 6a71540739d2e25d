#include "content/testdrive/testdrive_scene.h"

#include <cmath>

#include "content/mission/driving_hud.h"
#include "content/mission/on_foot_rig.h"
#include "content/mission/player_rig.h"
#include "content/testdrive/loader_bucket.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace hh::content {

namespace {

constexpr float kGroundSize = 400;
constexpr float kRampAngle = 10;  // degrees
constexpr float kRampLength = 18;
constexpr float kRampWidth = 8;
constexpr float kSlab = 0.6f;
constexpr float kPlatformLength = 14;
constexpr float kRampZ = 45;  // where the climb starts, on the truck's line
constexpr float kBucketTilt = 8;
constexpr Vector3 kLoaderAt{-10, 0, -6};

void SetLook(World& world) {
  RenderScene* render = world.GetSystem<RenderScene>();
  RenderSettings& s = render->settings;
  s.ambientLight = {0.42f, 0.44f, 0.48f, 1};
  s.skyColor = {0.42f, 0.62f, 0.88f, 1};
  s.horizonColor = {0.8f, 0.86f, 0.92f, 1};
  s.fog = true;
  s.fogMode = FogMode::Linear;
  s.fogColor = s.horizonColor;
  s.fogStartDistance = 120;
  s.fogEndDistance = 420;
}

// A slab tilted up by kRampAngle, its low edge at ground level at z0, climbing towards +Z or -Z.
void Ramp(World& world, MaterialPtr material, const char* name, float z0, float direction) {
  const float a = kRampAngle * math::kDeg2Rad;
  const float rise = kRampLength * std::sin(a), run = kRampLength * std::cos(a);
  // Centre of the slab's top face, then half a slab down along the slab's own normal.
  const Vector3 top{0, rise * 0.5f, z0 + direction * run * 0.5f};
  const Vector3 normal{0, std::cos(a), -direction * std::sin(a)};
  const Quaternion tilt = Quaternion::Euler(-direction * kRampAngle, 0, 0);
  SpawnBlock(world, name, {kRampWidth, kSlab, kRampLength}, material, {top - normal * (kSlab * 0.5f), tilt});
}

void BuildCourse(World& world, MaterialPalette& palette) {
  SpawnBlock(world, "Ground", {kGroundSize, 1, kGroundSize}, palette.Get("grass"), {{0, -0.5f, 0}});
  const MaterialPtr concrete = MakeColourMaterial("concrete", {0.62f, 0.61f, 0.58f}, 0.2f);
  const float a = kRampAngle * math::kDeg2Rad;
  const float rise = kRampLength * std::sin(a), run = kRampLength * std::cos(a);
  Ramp(world, concrete, "Ramp", kRampZ, 1);
  SpawnBlock(world, "Platform", {kRampWidth, rise, kPlatformLength}, concrete,
             {{0, rise * 0.5f, kRampZ + run + kPlatformLength * 0.5f}});
  Ramp(world, concrete, "RampDown", kRampZ + 2 * run + kPlatformLength, -1);
}

void BuildLogs(World& world, MaterialPalette& palette) {
  for (int i = 0; i < 5; ++i) {
    const Vector3 at{-14.0f, 0.4f, 4.0f + 1.2f * i};
    SpawnLog(world, palette, "Log", i % 2, uint32_t(11 + i), {at, Quaternion::Euler(0, 90, 0)});
  }
}

void BuildBucket(World& world, MaterialPalette& palette) {
  const MaterialPtr steel = palette.Get("metal");
  SpawnBlock(world, "BucketStand", {1.2f, 2.2f, 1.2f}, steel, {{16, 1.1f, 10}});
  // Held tilted back, as a loader carries it, so a round log settles against the back wall.
  SpawnLoaderBucket(world, palette, "LoaderBucket", {{16, 2.45f, 10}, Quaternion::Euler(-kBucketTilt, 0, 0)});
  SpawnLog(world, palette, "BucketLog", 0, 5, {{16, 3.2f, 10}, Quaternion::Euler(0, 90, 0)});
}

}  // namespace

void BuildTestDrive(World& world) {
  EnsureSceneSystems(world);
  SetLook(world);
  MaterialPalette palette(&world.Statics<SlotTextures>());
  SpawnSun(world, 50, -35);
  BuildCourse(world, palette);
  BuildLogs(world, palette);
  BuildBucket(world, palette);
  const DrivingHud hud = BuildDrivingHud(world);
  const PlayerRig rig = SpawnPlayerRig(world, palette, hud, {{0, 0, -10}, Quaternion::identity()});
  const OnFootRig foot = SpawnOnFoot(world, palette, hud, rig);
  // Beside the truck, facing the loose logs: a log loader to walk over to and drive.
  ParkMachine(world, palette, hud, rig, foot, MachineKind::LogLoader, {kLoaderAt, Quaternion::identity()});
}

}  // namespace hh::content
