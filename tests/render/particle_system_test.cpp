/*
 * Steps a quiet world by hand at 60 frames per second and checks how the particle count and
 * positions evolve. Make builds an emitter with rate 20 and lifetime 1, and Run turns seconds into
 * whole ticks of the fixture's world. Tests that check exact motion stop and clear the emitter
 * first, then drive it with Emit and Simulate instead of world ticks.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "render/quiet_world.h"

namespace hh {
namespace {

constexpr double kFrame = 1.0 / 60;

class ParticleTest : public ::testing::Test {
 protected:
  ParticleSystem& Make() {
    ParticleSystem& p = w.CreateObject("Rain").AddComponent<ParticleSystem>();
    p.emissionRate = 20;
    p.startLifetime = 1;
    return p;
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.55 s gives 33 ticks even if the division lands
    // just under 33.
    for (int i = 0, n = int(seconds / kFrame + 0.5); i < n; ++i) w.Tick(kFrame);
  }
  World w{test::QuietWorld()};
};

TEST_F(ParticleTest, CountGrowsWithEmissionThenSettles) {
  ParticleSystem& p = Make();
  EXPECT_TRUE(p.isPlaying());  // play on awake
  Run(0.5);
  EXPECT_NEAR(p.particleCount(), 10, 1);
  Run(1.5);
  // Steady state: rate x lifetime.
  EXPECT_NEAR(p.particleCount(), 20, 1);
}

TEST_F(ParticleTest, StoppedParticlesDieWithLifetime) {
  ParticleSystem& p = Make();
  Run(1);
  p.Stop();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_GT(p.particleCount(), 0);
  EXPECT_TRUE(p.IsAlive());
  Run(0.5);
  EXPECT_GT(p.particleCount(), 0);
  // 0.5 + 0.55 is 1.05 s since Stop, just over the lifetime of 1 s, so particles born right before
  // Stop are gone too.
  Run(0.55);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleTest, MaxParticlesCaps) {
  ParticleSystem& p = Make();
  p.maxParticles = 7;
  Run(1);
  EXPECT_EQ(p.particleCount(), 7);
  p.Emit(5);
  EXPECT_EQ(p.particleCount(), 7);
}

TEST_F(ParticleTest, PausedTimeHoldsParticles) {
  ParticleSystem& p = Make();
  Run(0.5);
  const int count = p.particleCount();
  w.time.timeScale = 0;
  Run(2);
  EXPECT_EQ(p.particleCount(), count);
}

TEST_F(ParticleTest, NonLoopingStopsAfterDuration) {
  ParticleSystem& p = Make();
  p.looping = false;
  p.duration = 0.5f;
  p.startLifetime = 10;
  Run(2);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_NEAR(p.particleCount(), 10, 1);  // only the first half second emitted
}

TEST_F(ParticleTest, ParticlesMoveAtStartSpeedInsideCone) {
  ParticleSystem& p = Make();
  p.shapeAngle = 0;
  p.startSpeed = 3;
  p.Clear();
  p.Stop();
  p.Emit(1);
  p.Simulate(0.5f);
  // With emission stopped, the only particle is the one from Emit; a zero cone angle sends it
  // straight along +Z, 3 x 0.5 = 1.5.
  ASSERT_EQ(p.particleCount(), 1);
  EXPECT_EQ(p.particles()[0].position, Vector3(0, 0, 1.5f));
}

TEST_F(ParticleTest, WorldSpaceStartsAtTheEmitterAndGravityPulls) {
  ParticleSystem& p = Make();
  p.Stop();
  p.Clear();
  p.simulationSpace = SimulationSpace::World;
  p.startSpeed = 0;
  p.gravityModifier = 1;
  p.transform().SetPosition({5, 10, 0});
  p.Emit(1);
  p.Simulate(0.1f);
  const Vector3 pos = p.particles()[0].position;
  EXPECT_FLOAT_EQ(pos.x, 5);
  EXPECT_LT(pos.y, 10);
}

TEST_F(ParticleTest, CopyTakesConfigurationOnly) {
  ParticleSystem& p = Make();
  Run(0.5);
  GameObject& copy = w.Instantiate(p.gameObject());
  auto* q = copy.GetComponent<ParticleSystem>();
  ASSERT_NE(q, nullptr);
  EXPECT_FLOAT_EQ(q->emissionRate, 20);
  EXPECT_EQ(q->particleCount(), 0);
}

}  // namespace
}  // namespace hh
