#pragma once
// The first mission's scene with the truck and trailer set down at the sawmill yard's log crane, for
// tests that work the crane through the scenario player as a player would.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "content/crane_operator.h"
#include "content/testdrive_fixture.h"
#include "platform/core/world.h"

namespace hh {
class CraneControl;
class LogAttechmentNextMisInfo;
}  // namespace hh

namespace hh::test {

inline constexpr std::string_view kCrane = "Machines/LogCrane";
inline constexpr std::string_view kPanel = "Canvas/ControlPanel/MachinePanel";

// Truck and trailer coupled in a straight line, the trailer's middle at (x, z), heading yaw degrees,
// then a moment to settle.
std::string ParkRig(float x, float z, float yaw);
// The trailer on the sawmill yard's loading place, square to the crane.
std::string ParkAtTheLoader();

class MissionLoader : public ::testing::Test {
 protected:
  MissionLoader();
  int Play(std::string_view script);
  // Holds keys (space apart) for some frames and lets them go.
  int Hold(std::string_view keys, int frames);
  bool PanelShown();
  CraneControl& crane();
  LogAttechmentNextMisInfo& counter();
  Transform& loadZone();
  GameObject& pileLog(int i);  // 0..4, the nearest first
  CraneOperator Operator();

  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
};

}  // namespace hh::test
