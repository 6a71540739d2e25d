#include "content/mission/mission_scene.h"

#include "content/mission/driving_hud.h"
#include "content/mission/mission_layout.h"
#include "content/mission/mission_panels.h"
#include "content/mission/mission_results_panel.h"
#include "content/mission/mission_route.h"
#include "content/mission/mission_terrain.h"
#include "content/mission/mission_town.h"
#include "content/mission/player_rig.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace hh::content {

namespace L = mission_layout;

namespace {

// A clear summer afternoon: a light haze softens the hills and the far edge of the ground.
void SetLook(World& world) {
  RenderSettings& s = world.GetSystem<RenderScene>()->settings;
  s.ambientLight = {0.4f, 0.43f, 0.48f, 1};
  s.skyColor = {0.36f, 0.56f, 0.86f, 1};
  s.horizonColor = {0.78f, 0.84f, 0.9f, 1};
  s.fog = true;
  s.fogMode = FogMode::Linear;
  s.fogColor = s.horizonColor;
  s.fogStartDistance = 200;
  s.fogEndDistance = 760;
}

void PlaceStartLogs(World& world, MaterialPalette& palette) {
  for (int i = 0; i < 4; ++i) {
    const Vector3 at = L::kStartLogs + Vector3{0, 0.4f, 1.4f * i};
    SpawnLog(world, palette, "Log", 1, uint32_t(31 + i), {at, Quaternion::identity()});
  }
}

}  // namespace

void BuildMission(World& world) {
  EnsureSceneSystems(world);
  SetLook(world);
  MaterialPalette palette;
  StaticBatch props;
  SpawnSun(world, 42, -40);
  BuildMissionGround(world, palette, props);
  const MissionTown town = BuildMissionTown(world, palette, props);
  props.Spawn(world, "Props", &world.CreateObject("StaticProps").transform());
  PlaceStartLogs(world, palette);
  const DrivingHud hud = BuildDrivingHud(world);
  const MissionPanels panels = BuildMissionPanels(world, hud);
  SpawnPlayerRig(world, palette, hud, {L::kStart, Quaternion::identity()});
  WireMissionRun(world, hud, panels);
  BuildMissionResults(world, hud);
  BuildMissionRoute(world, palette, town, hud);
}

}  // namespace hh::content
