// Traffic cars among heavy bodies: they stop behind what stands on their lane and wait, and when a
// collision comes it is one between two masses.
#include <gtest/gtest.h>

#include <cmath>

#include "services/city_fixture.h"

namespace hh::test {
namespace {

constexpr float kPi = 3.14159265f;

struct StandCase {
  const char* name;
  bool bend;      // the lane turns a quarter circle of 40 m radius, the body stands 60 degrees round
  Vector3 size;   // of the standing body
  float bottom;   // its underside above the road
  float lateral;  // metres right of the lane's centre
  float yaw;      // degrees from the lane's heading
  bool blocks = true;
};

class StandingBody : public CityWorld, public ::testing::WithParamInterface<StandCase> {};

// A truck, a trailer's deck alone (high over the road, as the old sensor rays passed under it), a
// truck across the lane or half in it, a truck round a bend: the car stops short of it without a
// touch, waits as long as it stands, and drives on once it is gone. A truck just beside the lane is
// passed.
TEST_P(StandingBody, ACarStopsBehindItAndWaits) {
  const StandCase c = GetParam();
  std::vector<Vector3> nodes;
  if (c.bend)
    for (int i = 0; i <= 6; ++i) {
      const float a = kPi * 0.5f * float(i) / 6;
      nodes.push_back({40 - 40 * std::cos(a), 0, 40 * std::sin(a)});
    }
  else
    nodes = {{0, 0, 0}, {0, 0, 40}, {0, 0, 80}, {0, 0, 120}};
  RoadSegment& road = Path("Road", nodes);
  const int node = c.bend ? 4 : 1;
  const Vector3 lane = road.PointAlong(0, node, c.bend ? 0.0f : 20.0f);
  const Vector3 ahead = road.HeadingAt(0, node) * Vector3::forward();
  const Vector3 right{ahead.z, 0, -ahead.x};
  const float heading = std::atan2(ahead.x, ahead.z) * 180 / kPi;
  Rigidbody& body = Heavy(lane + right * c.lateral, c.size, c.bottom, heading + c.yaw);
  CarCounter& counter = world.CreateObject("Counter").AddComponent<CarCounter>();
  TrafficCar& car = Car(road, 0, 0, 12);
  car.owner = Ref<Behaviour>(counter);
  Run(14);
  if (!c.blocks) {
    EXPECT_EQ(counter.hits, 0);
    EXPECT_GT(Vector3::Dot(car.transform().position() - lane, ahead), 10) << "passed it";
    return;
  }
  EXPECT_FLOAT_EQ(car.speed(), 0);
  EXPECT_EQ(counter.hits, 0);
  const Vector3 stopped = car.transform().position();
  const float between = Vector3::Distance(stopped, lane);
  EXPECT_LT(between, car.noseOffset + car.gap + c.size.z * 0.5f + 3) << "it came up close";
  Run(10);
  EXPECT_LT(Vector3::Distance(car.transform().position(), stopped), 0.05f) << "it waits";
  EXPECT_LT(body.velocity().magnitude(), 0.01f);
  EXPECT_EQ(counter.hits, 0);
  world.Destroy(body.gameObject());
  Run(3);
  EXPECT_GT(car.speed(), 3) << "it drives on";
}

INSTANTIATE_TEST_SUITE_P(Bodies, StandingBody,
                         ::testing::Values(StandCase{"truck", false, {2.5f, 2.2f, 7}, 0.5f, 0, 0},
                                           StandCase{"deck", false, {2.5f, 0.3f, 10}, 1.22f, 0, 0},
                                           StandCase{"across", false, {2.5f, 2.2f, 7}, 0.5f, 0, 90},
                                           StandCase{"halfIn", false, {2.5f, 2.2f, 7}, 0.5f, -1.6f, 0},
                                           StandCase{"beside", false, {2.5f, 2.2f, 7}, 0.5f, -2.4f, 0, false},
                                           StandCase{"bend", true, {2.5f, 2.2f, 7}, 0.5f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
  const char* name;
  Vector3 from;      // where the 9 t body starts
  Vector3 velocity;  // and how it comes
};

class HeavyHit : public CityWorld, public ::testing::WithParamInterface<HitCase> {};

// A 9 t body running into a 1.3 t car, from behind and from the side: the car takes most of the blow
// and the body runs on nearly as it came, as two masses meeting do (not as a wall that moves on).
TEST_P(HeavyHit, TheLightCarMovesMoreThanTheHeavyBody) {
  const HitCase c = GetParam();
  RoadSegment& road = Road("Road", {0, 100, 200});
  TrafficCar& car = Car(road, 0, 0, 0, 20);
  Rigidbody& heavy = Heavy(c.from, {2.5f, 2.2f, 7}, 0.2f, std::atan2(c.velocity.x, c.velocity.z) * 180 / kPi);
  Rigidbody& carBody = *car.GetComponent<Rigidbody>();
  Run(0.1);
  heavy.SetVelocity(c.velocity);
  const float before = c.velocity.magnitude();
  float carMost = 0, heavyLeast = before;
  for (int i = 0; i < 90; ++i) {
    world.Tick(kFrame);
    carMost = std::max(carMost, carBody.velocity().magnitude());
    heavyLeast = std::min(heavyLeast, heavy.velocity().magnitude());
  }
  EXPECT_TRUE(car.crashed()) << "the hit was felt";
  const float heavyLoss = before - heavyLeast;
  EXPECT_GT(carMost, 3.0f);
  EXPECT_GT(carMost, 3 * heavyLoss) << "heavy body lost " << heavyLoss << " m/s";
  EXPECT_LT(heavyLoss, 0.35f * before);
  EXPECT_LT(heavy.angularVelocity().magnitude(), 0.3f) << "not spun round";
}

INSTANTIATE_TEST_SUITE_P(Directions, HeavyHit,
                         ::testing::Values(HitCase{"behind", {2, 0, 5}, {0, 0, 8}},
                                           HitCase{"side", {-10, 0, 20}, {8, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hh::test
