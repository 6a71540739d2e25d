// The mission cards' distances against the routes: every card's distance is the length of its route
// along the mission world's roads (across the pad within one site), as the card shows it. When the world or a
// route changes, this names the numbers to write into assets/data/missions.json.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "content/mission/mission_route.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "shell/distance_text.h"
#include "shell/mission_data.h"
#include "shell/set_mission.h"

namespace hh::test {
namespace {

const MissionData& Missions() {
  static const MissionData data = [] {
    Log log;
    return LoadMissionData(DefaultMissionDataPath(), log);
  }();
  return data;
}

class CardDistance : public ::testing::TestWithParam<int> {};

TEST_P(CardDistance, IsTheLengthOfTheRoute) {
  const int mission = GetParam();
  World world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true});
  const float metres = content::RouteLengthOf(world, mission);
  ASSERT_GT(metres, 0) << "mission " << mission << " has no route in the mission world";
  const float authored = Missions().info.kmNumber[size_t(mission)] * 1000;
  char km[32];
  std::snprintf(km, sizeof km, "%.2f", std::round(metres / 10) / 100);
  EXPECT_EQ(DistanceText(authored, SetMission::kCardDistanceStep),
            DistanceText(metres, SetMission::kCardDistanceStep))
      << "mission " << mission << ": the route is " << metres << " m long; write kmNumber[" << mission
      << "] = " << km << " in assets/data/missions.json";
}

INSTANTIATE_TEST_SUITE_P(EveryMission, CardDistance, ::testing::Range(0, int(Missions().count())));

}  // namespace
}  // namespace hh::test
