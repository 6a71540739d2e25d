#pragma once
// The first mission's scene with the truck and trailer set down at its camp's log crane, for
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

class MissionLoader : public ::testing::Test {
 protected:
  MissionLoader();
  // Truck and trailer coupled in a straight line, the trailer's middle at (x, z), heading yaw degrees,
  // then a moment to settle. The place is the crane site's: its middle at (86, 10), the crane to its
  // south, so yaw 90 lies square to the crane.
  std::string ParkRig(float x, float z, float yaw);
  // The trailer on the first mission's loading place, square to the crane.
  std::string ParkAtTheLoader();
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
