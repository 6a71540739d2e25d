// Traffic cars among heavy bodies: they stop behind what stands on their lane and wait, and when a
// collision comes it is one between two masses.
#include <gtest/gtest.h>

#include <cmath>

#include "services/city_fixture.h"

namespace hh::test {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kWreckLies = 30;  // seconds, longer than the car takes to come up and wait behind it

// What stands on the lane: a body the test takes away, the player's truck (the cars wait as long as it
// stands), a wrecked traffic car, or a heap that never moves (a log pile, a pile-up).
enum class Ahead { Body, PlayersTruck, Wreck, Heap };

struct StandCase {
  const char* name;
  bool bend;      // the lane turns a quarter circle of 40 m radius, the body stands 60 degrees round
  Vector3 size;   // of the standing body
  float bottom;   // its underside above the road
  float lateral;  // metres right of the lane's centre
  float yaw;      // degrees from the lane's heading
  bool blocks = true;
  Ahead ahead = Ahead::Body;
  bool seen = false;  // the player sees the place: nothing is cleared there
};

class StandingBody : public CityWorld, public ::testing::WithParamInterface<StandCase> {};

// A truck, a trailer's deck alone (high over the road, as the old sensor rays passed under it), a
// truck across the lane or half in it, a truck round a bend: the car stops short of it without a
// touch, waits as long as it stands, and drives on once it is gone. A truck just beside the lane is
// passed. Behind the player's truck the cars wait for good, the queue too; a wreck is cleared after a
// while and the car drives on; behind a heap that never moves the car itself gives up and is cleared;
// where the player sees it, neither is cleared.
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
  CarCounter& counter = world.CreateObject("Counter").AddComponent<CarCounter>();
  counter.mayClear = !c.seen;
  GameObject& player = world.CreateObject("Player");
  player.transform().SetPosition(lane + ahead * 60);
  const auto drive = [&](TrafficCar& driver) {
    driver.owner = Ref<Behaviour>(counter);
    driver.player = Ref<Transform>(player.transform());
    driver.StartRemovalCheck();
  };
  Rigidbody* standing = nullptr;
  Ref<GameObject> obstacle;
  if (c.ahead == Ahead::Wreck) {
    TrafficCar& wreck = Car(road, 0, node, 0, c.bend ? 0.0f : 20.0f);
    wreck.wreckClearAfter = kWreckLies;
    Collision hard;
    hard.relativeVelocity = {0, 0, -9};
    wreck.OnCollisionEnter(hard);
    ASSERT_TRUE(wreck.crashed());
    drive(wreck);
    standing = wreck.GetComponent<Rigidbody>();
    obstacle = Ref<GameObject>(wreck.gameObject());
  } else if (c.ahead == Ahead::Heap) {
    obstacle = Ref<GameObject>(Block(lane, c.size));
  } else {
    standing = &Heavy(lane + right * c.lateral, c.size, c.bottom, heading + c.yaw);
    obstacle = Ref<GameObject>(standing->gameObject());
    if (c.ahead == Ahead::PlayersTruck) counter.rig = Ref<Transform>(obstacle->transform());
  }
  TrafficCar& car = Car(road, 0, 0, 12);
  drive(car);
  const Ref<TrafficCar> carRef(car);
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
  if (standing) {
    EXPECT_LT(standing->velocity().magnitude(), 0.01f);
  }
  EXPECT_EQ(counter.hits, 0);
  switch (c.ahead) {
    case Ahead::Body:
      break;
    case Ahead::PlayersTruck: {
      TrafficCar& next = Car(road, 0, 0, 12);
      drive(next);
      Run(car.giveUpAfter + 10);
      ASSERT_TRUE(carRef.alive());
      EXPECT_TRUE(car.waiting() && next.waiting()) << "the queue waits for the player";
      EXPECT_FALSE(car.givenUp() || next.givenUp());
      EXPECT_LT(Vector3::Distance(car.transform().position(), stopped), 0.05f);
      EXPECT_EQ(counter.removed, 0);
      break;
    }
    case Ahead::Wreck:
    case Ahead::Heap: {
      // The wreck gives up once it has lain its time, the car behind a heap once it has stood its
      // time; the next removal check clears it.
      constexpr double kRunSoFar = 24;  // seconds: up to the stop and the wait
      const bool wreck = c.ahead == Ahead::Wreck;
      const Ref<GameObject> leaves = wreck ? obstacle : Ref<GameObject>(car.gameObject());
      const double lies = wreck ? kWreckLies : car.giveUpAfter;  // the car may be gone below
      const double by = lies + TrafficCar::kCheckEvery - (wreck ? kRunSoFar : 0);
      double waited = 0;
      while (leaves.alive() && waited < by + 1) {
        world.Tick(kFrame);
        waited += kFrame;
      }
      EXPECT_EQ(leaves.alive(), c.seen) << "after " << waited << " s";
      EXPECT_EQ(counter.removed, c.seen ? 0 : 1);
      EXPECT_GT(waited, lies - kRunSoFar - 0.1) << "cleared too soon";
      if (c.seen) {
        EXPECT_FLOAT_EQ(car.speed(), 0) << "it still stands";
        return;
      }
      if (!wreck) {
        EXPECT_TRUE(obstacle.alive()) << "a heap stays";
        return;
      }
      Run(3);
      EXPECT_GT(car.speed(), 3) << "it drives on";
      return;
    }
  }
  world.Destroy(*obstacle.get());
  Run(3);
  EXPECT_GT(car.speed(), 3) << "it drives on";
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, StandingBody,
    ::testing::Values(StandCase{"truck", false, {2.5f, 2.2f, 7}, 0.5f, 0, 0},
                      StandCase{"deck", false, {2.5f, 0.3f, 10}, 1.22f, 0, 0},
                      StandCase{"across", false, {2.5f, 2.2f, 7}, 0.5f, 0, 90},
                      StandCase{"halfIn", false, {2.5f, 2.2f, 7}, 0.5f, -1.6f, 0},
                      StandCase{"beside", false, {2.5f, 2.2f, 7}, 0.5f, -2.4f, 0, false},
                      StandCase{"bend", true, {2.5f, 2.2f, 7}, 0.5f, 0, 0},
                      StandCase{
                          "playersTruck", false, {2.5f, 2.2f, 7}, 0.5f, 0, 0, true, Ahead::PlayersTruck},
                      StandCase{"wreck", false, {1.8f, 1.4f, 4.4f}, 0, 0, 0, true, Ahead::Wreck},
                      StandCase{"wreckSeen", false, {1.8f, 1.4f, 4.4f}, 0, 0, 0, true, Ahead::Wreck, true},
                      StandCase{"heap", false, {3, 1.2f, 2}, 0, 0, 0, true, Ahead::Heap},
                      StandCase{"heapSeen", false, {3, 1.2f, 2}, 0, 0, 0, true, Ahead::Heap, true}),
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
