/*
 * Loads the first mission and gives the crane tests their controls and scene lookups. The parking
 * methods only compose a script; nothing moves until the test passes the returned text to Play.
 * Hold builds its own script and runs it at once, and the crane operator sends its scripts through
 * the same Play, so all input reaches one player and one world.
 */
#include "content/loader_fixture.h"

#include <cmath>
#include <cstdio>

#include "app/script.h"
#include "content/mission/mission_machines.h"
#include "content/mission/mission_terrain.h"
#include "content/scenes.h"
#include "driving/crane_control.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/pref_keys.h"

namespace hh::test {

namespace {
constexpr Vector2 kPlaceMiddle{86, 10};  // where the tests' coordinates put the place's middle
}

std::string MissionLoader::ParkRig(float x, float z, float yaw) {
  const art::Pose site = content::CraneSitePoseOf(world, 0);
  // The yaw is relative to the crane site, so the site's own heading is added before anything is
  // placed.
  const float heading = site.rotation.eulerAngles().y + yaw;
  const Vector3 along = Quaternion::Euler(0, heading, 0) * Vector3::forward();
  const content::GroundGrid& ground = content::GroundGrid::Of(world);
  auto at = [&](Vector3 p) {
    // Starts each vehicle 1 m above the ground at its own spot; the 30 frames at the script's end
    // let it drop and settle.
    p.y = ground.HeightAt(p.x, p.z) + 1;
    return p;
  };
  // Test coordinates become offsets from the place's middle, which the site pose turns into world
  // positions: (86, 10) gives a zero offset, the site's origin.
  const Vector3 trailer = at(site.Apply({x - kPlaceMiddle.x, 0, z - kPlaceMiddle.y}));
  const Vector3 truck = at(trailer + along * 8);
  char script[512];
  std::snprintf(script, sizeof script,
                "set Truck Transform.eulerAngles \"(0, %g, 0)\"\n"
                "set Truck Transform.position \"(%g, %g, %g)\"\n"
                "set Trailer Transform.eulerAngles \"(0, %g, 0)\"\n"
                "set Trailer Transform.position \"(%g, %g, %g)\"\n"
                "frames 30\n",
                heading, truck.x, truck.y, truck.z, heading, trailer.x, trailer.y, trailer.z);
  return script;
}

std::string MissionLoader::ParkAtTheLoader() {
  return ParkRig(kPlaceMiddle.x, kPlaceMiddle.y, 90);
}

MissionLoader::MissionLoader()
    : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
  world.SetBuildList(GameScenes());
  prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
  prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);
  // The preferences have to be in place before the scene loads, as the mission is set up from
  // them.
  prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, 0);
  world.LoadSceneNow(1);
}

int MissionLoader::Play(std::string_view script) {
  return player.Run(app::ParseScript(script));
}

int MissionLoader::Hold(std::string_view keys, int frames) {
  std::string s;
  // Steps over single-character keys and their separators: "I K" reads positions 0 and 2. All keys
  // go down before the frames run, so they are held together.
  for (size_t at = 0; at < keys.size(); at += 2) s += "key down " + std::string(keys.substr(at, 1)) + "\n";
  s += "frames " + std::to_string(frames) + "\n";
  for (size_t at = 0; at < keys.size(); at += 2) s += "key up " + std::string(keys.substr(at, 1)) + "\n";
  // The extra frame lets the releases take effect before the caller looks at the result.
  return Play(s + "frames 1\n");
}

bool MissionLoader::PanelShown() {
  GameObject* panel = world.FindByPath(kPanel);
  EXPECT_NE(panel, nullptr);
  return panel && panel->activeInHierarchy();
}

CraneControl& MissionLoader::crane() {
  return *world.FindByPath(kCrane)->GetComponent<CraneControl>();
}

LogAttechmentNextMisInfo& MissionLoader::counter() {
  return *world.FindByPath("Trailer/LoadZone")->GetComponent<LogAttechmentNextMisInfo>();
}

Transform& MissionLoader::loadZone() {
  return world.FindByPath("Trailer/LoadZone")->transform();
}

GameObject& MissionLoader::pileLog(int i) {
  GameObject* log =
      world.FindByPath(i == 0 ? "Machines/PileLog" : "Machines/PileLog#" + std::to_string(i + 1));
  EXPECT_NE(log, nullptr) << i;
  return *log;
}

CraneOperator MissionLoader::Operator() {
  // The callback captures this fixture, so the operator must not be used after the fixture is
  // gone.
  return CraneOperator(world, [this](std::string_view s) { return Play(s); });
}

}  // namespace hh::test
