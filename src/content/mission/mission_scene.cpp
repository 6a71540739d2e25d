#include "content/mission/mission_scene.h"

#include "content/mission/driving_hud.h"
#include "content/mission/machine_jobs.h"
#include "content/mission/machine_rig.h"
#include "content/mission/mission_guidance.h"
#include "content/mission/mission_machines.h"
#include "content/mission/mission_minimap.h"
#include "content/mission/mission_panels.h"
#include "content/mission/mission_results_panel.h"
#include "content/mission/mission_route.h"
#include "content/mission/mission_services.h"
#include "content/mission/mission_terrain.h"
#include "content/mission/mission_town.h"
#include "content/mission/mission_traffic.h"
#include "content/mission/mission_weather.h"
#include "content/mission/on_foot_rig.h"
#include "content/mission/player_rig.h"
#include "content/world_kit.h"
#include "driving/ambience.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"
#include "platform/render/terrain.h"
#include "shell/ai_control.h"
#include "shell/pref_keys.h"

namespace hh::content {

namespace {

// Props are merged by material over squares this wide: a frame in the fog's reach draws a few squares.
constexpr float kPropCell = 500;
// Left of the truck, level with the cab: its door (its left side, turned to the truck) is 8 m from the cab's.
constexpr Vector3 kExcavatorBesideTruck{-13, 0, 3};

// A few loose logs on the start pad, beside the truck.
void PlaceStartLogs(World& world, MaterialPalette& palette, const art::Pose& start) {
  for (int i = 0; i < 4; ++i) {
    const Vector3 at = start.Apply({-9, 0.4f, 1.4f * float(i) - 2});
    SpawnLog(world, palette, "Log", 1, uint32_t(31 + i), {at, start.rotation});
  }
}

// The excavator that filled the dump truck stands beside it at the pit, facing the gravel, its cab door
// towards the truck: the walker can take it.
void ParkGravelExcavator(World& world, MaterialPalette& palette, const DrivingHud& hud, const PlayerRig& rig,
                         const OnFootRig& foot, const art::Pose& start) {
  const art::Pose pose{start.Apply(kExcavatorBesideTruck), start.rotation * Quaternion::Euler(0, 180, 0)};
  ParkMachine(world, palette, hud, rig, foot, MachineKind::Excavator, pose);
}

void DrawTerrainInstanced(World& world) {
  GameObject* ground = world.FindByPath("Terrain");
  Terrain* terrain = ground ? ground->GetComponent<Terrain>() : nullptr;
  if (terrain) ground->AddComponent<TerrainDraw>().ter = Ref<Terrain>(terrain);
}

}  // namespace

void BuildMission(World& world) {
  EnsureSceneSystems(world);
  const int mission = AIControl::MendSelectedMission(world.prefs(), world.log, kMissionCount);
  const art::Pose start = StartPoseOf(world, mission);
  const bool rain = IsRainyMission(mission);
  const float sunlight = SetWeather(world, rain, start.position);
  MaterialPalette palette(&world.Statics<SlotTextures>());
  StaticBatch props(kPropCell);
  SpawnSun(world, 42, -40, sunlight);
  BuildMissionGround(world, palette, props);
  DrawTerrainInstanced(world);
  BuildMissionTown(world, palette, props);
  props.Spawn(world, "Props", &world.CreateObject("StaticProps").transform());
  if (!IsMachineJob(mission)) PlaceStartLogs(world, palette, start);
  const DrivingHud hud = BuildDrivingHud(world);
  const MissionPanels panels = BuildMissionPanels(world, hud);
  PlayerRigOptions options;
  if (mission == kGravelRun) options.style = art::TruckStyle::Dump;  // the job's machine, whatever the garage
  options.machine = MachineOf(mission);
  const PlayerRig rig = SpawnPlayerRig(world, palette, hud, start, options);
  const OnFootRig foot = SpawnOnFoot(world, palette, hud, rig);
  if (mission == kGravelRun) ParkGravelExcavator(world, palette, hud, rig, foot, start);
  WireMissionRun(world, hud, panels);
  BuildMissionResults(world, hud);
  BuildMissionServices(world, hud);
  BuildMissionRoute(world, palette, hud);
  BuildMissionTraffic(world, palette);
  BuildMissionMachines(world, palette, hud);
  MinimapView& minimap = BuildMissionMinimap(world, hud);
  BuildMissionGuidance(world, hud, minimap);
}

}  // namespace hh::content
