// Where the guidance arrow points along a road: a bent road of 10 m steps, first east then north.
#include <gtest/gtest.h>

#include <vector>

#include "shell/guidance_arrow.h"

namespace hh::test {
namespace {

std::vector<Vector3> BentRoad() {
  std::vector<Vector3> road;
  for (int i = 0; i <= 10; ++i) road.push_back({10.0f * float(i), 0, 0});    // 0..10: east to x 100
  for (int i = 1; i <= 10; ++i) road.push_back({100, 0, 10.0f * float(i)});  // 11..20: north to z 100
  return road;
}

struct AimCase {
  const char* what;
  size_t first, last;
  Vector3 from;
  Vector3 want;
};

class GuidanceAim : public ::testing::TestWithParam<AimCase> {};

TEST_P(GuidanceAim, PointsAlongTheRoadAheadOrAtThePlace) {
  const AimCase& c = GetParam();
  const Vector3 target{100, 0, 130};
  const Vector3 aim = GuidanceArrow::AimAlong(BentRoad(), c.first, c.last, c.from, target);
  EXPECT_NEAR(aim.x, c.want.x, 1e-3f) << c.what;
  EXPECT_NEAR(aim.z, c.want.z, 1e-3f) << c.what;
}

// 35 m ahead along the road from the point nearest the vehicle, rounded up to the next road point.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuidanceAim,
    ::testing::Values(AimCase{"at the road's start: down the road", 0, 20, {0, 0, 3}, {40, 0, 0}},
                      AimCase{"before the bend: round it", 0, 20, {80, 0, -2}, {100, 0, 20}},
                      AimCase{"heights do not count", 0, 20, {80, 40, -2}, {100, 0, 20}},
                      AimCase{"the last 35 m: straight at the place", 0, 20, {100, 0, 75}, {100, 0, 130}},
                      AimCase{"far off the road: straight at the place", 0, 20, {40, 0, -70}, {100, 0, 130}},
                      AimCase{
                          "only the stage's stretch counts: far from it", 11, 20, {0, 0, 0}, {100, 0, 130}},
                      AimCase{"a stretch ending early stops there", 0, 5, {20, 0, 0}, {100, 0, 130}},
                      AimCase{"no stretch: straight", 5, 5, {0, 0, 0}, {100, 0, 130}},
                      AimCase{"a stretch past the road's end: straight", 0, 21, {0, 0, 0}, {100, 0, 130}}));

TEST(GuidanceAimPath, NoRoadPointsStraightAtThePlace) {
  const Vector3 aim = GuidanceArrow::AimAlong({}, 0, 0, {0, 0, 0}, {5, 0, 7});
  EXPECT_FLOAT_EQ(aim.x, 5);
  EXPECT_FLOAT_EQ(aim.z, 7);
}

}  // namespace
}  // namespace hh::test
