// The engine, the automatic gearbox and automatic reverse as plain calculations.
#include <gtest/gtest.h>

#include "platform/vehicle/engine.h"
#include "platform/vehicle/gearbox.h"

namespace hh::test {
namespace {

// The peak lies at 0.6 of the maximum speed. Torque at the maximum itself is still above zero and
// drops to nothing only beyond it, here 100 rpm past. The curve is a plain function of the
// settings, so doubling the peak doubles the result.
TEST(EngineTest, TorqueCurvePeaksInTheMiddleAndStopsAtTheGovernor) {
  EngineSettings s;
  const float idle = Engine::TorqueAt(s, s.idleRpm);
  const float middle = Engine::TorqueAt(s, 0.6f * s.maxRpm);
  const float top = Engine::TorqueAt(s, s.maxRpm);
  EXPECT_FLOAT_EQ(middle, s.peakTorque);
  EXPECT_GT(idle, 0.4f * s.peakTorque);
  EXPECT_LT(idle, middle);
  EXPECT_LT(top, middle);
  EXPECT_GT(top, 0);
  EXPECT_FLOAT_EQ(Engine::TorqueAt(s, s.maxRpm + 100), 0) << "past the governor";
  s.peakTorque *= 2;
  EXPECT_FLOAT_EQ(Engine::TorqueAt(s, 0.6f * s.maxRpm), 2 * middle) << "the curve scales with the peak";
}

// Each loop runs 100 steps of 0.02 s, 2 s in all, which lets the speed settle on its target before
// the comparison. With the wheels at rest the throttle decides the target: launch speed when
// pressed, idle when not. With the engine off the target is 0, even while the wheels would turn it
// at 1700.
TEST(EngineTest, SpeedFollowsTheWheelsInGearAndFallsToZeroWhenStopped) {
  EngineSettings s;
  Engine e;
  e.Start(s);
  EXPECT_FLOAT_EQ(e.rpm(), s.idleRpm);
  for (int i = 0; i < 100; ++i) e.Update(s, true, 1700, 1, 0.02f);
  EXPECT_FLOAT_EQ(e.rpm(), 1700) << "coupled to the wheels";
  for (int i = 0; i < 100; ++i) e.Update(s, true, 0, 1, 0.02f);
  EXPECT_FLOAT_EQ(e.rpm(), s.launchRpm) << "slipping while pulling away";
  for (int i = 0; i < 100; ++i) e.Update(s, true, 0, 0, 0.02f);
  EXPECT_FLOAT_EQ(e.rpm(), s.idleRpm);
  for (int i = 0; i < 100; ++i) e.Update(s, false, 1700, 1, 0.02f);
  EXPECT_FLOAT_EQ(e.rpm(), 0) << "engine off";
}

TEST(EngineTest, LoadGrowsWithThrottleAndEngineSpeed) {
  EngineSettings s;
  Engine e;
  e.Start(s);
  for (int i = 0; i < 100; ++i) e.Update(s, true, 1800, 1, 0.02f);
  EXPECT_FLOAT_EQ(e.Load(s, 0), 0);
  // At a fixed engine speed the load is proportional to the throttle, so half the pedal gives half
  // the load. It never exceeds 1 here, the full share that fuel burning counts with.
  EXPECT_NEAR(e.Load(s, 0.5f), 0.5f * e.Load(s, 1), 1e-5f);
  const float high = e.Load(s, 1);
  for (int i = 0; i < 100; ++i) e.Update(s, true, 900, 1, 0.02f);
  EXPECT_LT(e.Load(s, 1), high);
  EXPECT_LE(high, 1.0f);
}

TEST(GearboxTest, ShiftsUpAndDownByEngineSpeedWithAPauseInDrive) {
  GearboxSettings s;
  Gearbox g;
  EXPECT_EQ(g.gear(), Gearbox::kNeutral);
  EXPECT_FLOAT_EQ(g.driveRatio(s), 0);
  g.Engage(s, 1);
  EXPECT_TRUE(g.shifting());
  EXPECT_FLOAT_EQ(g.driveRatio(s), 0) << "no drive while the gear goes in";
  // Engine speed is wheel speed times ratio, so dividing by the ratio gives the wheel speed that
  // turns the engine at 1.1 times the upshift speed.
  const float wheelRpmFast = 1.1f * s.shiftUpRpm / g.RatioOf(s, 1);
  // This update only uses up the pause, which ends with first gear driving; the shift to second
  // comes with the next one. The downshift below needs the same two updates.
  g.Update(s, wheelRpmFast, s.shiftTime + 0.01f);
  EXPECT_FALSE(g.shifting());
  EXPECT_FLOAT_EQ(g.driveRatio(s), s.ratios[0] * s.finalDrive);
  g.Update(s, wheelRpmFast, 0.02f);
  EXPECT_EQ(g.gear(), 2);
  const float wheelRpmSlow = 0.9f * s.shiftDownRpm / g.RatioOf(s, 2);
  g.Update(s, wheelRpmSlow, s.shiftTime + 0.01f);
  g.Update(s, wheelRpmSlow, 0.02f);
  EXPECT_EQ(g.gear(), 1);
  g.Update(s, 0, s.shiftTime + 0.01f);
  g.Update(s, 0, 0.02f);
  EXPECT_EQ(g.gear(), 1) << "never below first on its own";
}

// The wheels keep their speed through a shift, so the engine speed changes by the quotient of the
// two ratios. With ratios of 4 and 3, for example, 2000 rpm would drop to 1500. Landing below the
// downshift speed would send the gearbox straight back. Gears count from 1, so ratios[gear]
// belongs to the next gear up.
TEST(GearboxTest, UpshiftLandsAboveTheDownshiftSpeed) {
  GearboxSettings s;
  Gearbox g;
  for (int gear = 1; gear < int(s.ratios.size()); ++gear) {
    const float afterUp = s.shiftUpRpm * s.ratios[size_t(gear)] / s.ratios[size_t(gear - 1)];
    EXPECT_GT(afterUp, s.shiftDownRpm) << "gear " << gear << " would hunt";
  }
  EXPECT_LT(g.RatioOf(s, Gearbox::kReverse), 0);
  // Gear numbers out of range are limited to the nearest end: 99 gives the top gear and -5 gives
  // reverse.
  g.Engage(s, 99);
  EXPECT_EQ(g.gear(), int(s.ratios.size()));
  g.Engage(s, -5);
  EXPECT_EQ(g.gear(), Gearbox::kReverse);
}

TEST(PedalsTest, AutomaticReverse) {
  constexpr float kStill = 0.4f;
  struct Case {
    float throttle, brake, speed;
    bool inReverse;
    bool reverse;
    float drive, brakeOut;
  };
  // Speed is signed, and below 0.4 either way counts as standing: 0.1 lets the brake pedal select
  // reverse, while 10 only brakes. In reverse the pedals swap roles, so at -3 the throttle comes
  // out as brake 1 and drive 0. With no pedal pressed the direction stays as it was.
  const Case cases[] = {
      {1, 0, 0, false, false, 1, 0},     // pulling away forwards
      {0, 1, 10, false, false, 0, 1},    // braking while rolling forwards
      {0, 1, 0.1f, false, true, 1, 0},   // brake held at a standstill: reverse, and it drives
      {0, 1, -3, true, true, 1, 0},      // keeps reversing
      {1, 0, -3, true, true, 0, 1},      // throttle brakes while reversing
      {1, 0, -0.1f, true, false, 1, 0},  // at a standstill the throttle goes forwards again
      {1, 1, 0, false, false, 1, 1},     // both pedals: no change of direction
      {0, 0, 0, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    const PedalCommand p = ResolvePedals(c.throttle, c.brake, c.speed, c.inReverse, kStill);
    EXPECT_EQ(p.reverse, c.reverse) << c.throttle << " " << c.brake << " " << c.speed;
    EXPECT_FLOAT_EQ(p.drive, c.drive) << c.throttle << " " << c.brake << " " << c.speed;
    EXPECT_FLOAT_EQ(p.brake, c.brakeOut) << c.throttle << " " << c.brake << " " << c.speed;
  }
}

}  // namespace
}  // namespace hh::test
