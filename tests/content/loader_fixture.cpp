#include "content/loader_fixture.h"

#include <cmath>
#include <cstdio>

#include "app/script.h"
#include "content/scenes.h"
#include "driving/crane_control.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/pref_keys.h"

namespace hh::test {

std::string ParkRig(float x, float z, float yaw) {
  const float s = std::sin(yaw * math::kDeg2Rad), c = std::cos(yaw * math::kDeg2Rad);
  char script[512];
  std::snprintf(script, sizeof script,
                "set Truck Transform.eulerAngles \"(0, %g, 0)\"\n"
                "set Truck Transform.position \"(%g, 1, %g)\"\n"
                "set Trailer Transform.eulerAngles \"(0, %g, 0)\"\n"
                "set Trailer Transform.position \"(%g, 1, %g)\"\n"
                "frames 30\n",
                yaw, x + 8 * s, z + 8 * c, yaw, x, z);
  return script;
}

std::string ParkAtTheLoader() {
  return ParkRig(86, 10, 90);
}

MissionLoader::MissionLoader()
    : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
  world.SetBuildList(GameScenes());
  prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
  prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);
  prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, 0);
  world.LoadSceneNow(1);
}

int MissionLoader::Play(std::string_view script) {
  return player.Run(app::ParseScript(script));
}

int MissionLoader::Hold(std::string_view keys, int frames) {
  std::string s;
  for (size_t at = 0; at < keys.size(); at += 2) s += "key down " + std::string(keys.substr(at, 1)) + "\n";
  s += "frames " + std::to_string(frames) + "\n";
  for (size_t at = 0; at < keys.size(); at += 2) s += "key up " + std::string(keys.substr(at, 1)) + "\n";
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
  GameObject* log = world.FindByPath(i == 0 ? "PileLog" : "PileLog#" + std::to_string(i + 1));
  EXPECT_NE(log, nullptr) << i;
  return *log;
}

CraneOperator MissionLoader::Operator() {
  return CraneOperator(world, [this](std::string_view s) { return Play(s); });
}

}  // namespace hh::test
