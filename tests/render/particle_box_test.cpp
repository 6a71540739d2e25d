// Emission from a box (a sheet of rain) instead of one point.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "render/quiet_world.h"

namespace hh {
namespace {

TEST(ParticleBox, WorldSpaceDropsStartAllOverTheTurnedBoxAndNowhereElse) {
  World w{test::QuietWorld()};
  GameObject& o = w.CreateObject("Rain");
  o.transform().SetPosition({10, 20, 30});
  o.transform().SetRotation(Quaternion::Euler(90, 0, 0));  // +Z down: local y runs along world z
  ParticleSystem& p = o.AddComponent<ParticleSystem>();
  p.simulationSpace = SimulationSpace::World;
  p.shapeBox = {8, 40, 2};
  p.startSpeed = 0;
  p.startLifetime = 10;
  p.emissionRate = 0;
  p.maxParticles = 400;
  w.Tick(1.0 / 60);
  p.Emit(400);
  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const Particle& d : p.particles()) {
    lo = Vector3::Min(lo, d.position);
    hi = Vector3::Max(hi, d.position);
  }
  // Inside the turned box: 8 m across x, 40 m along world z, 2 m of height round the emitter.
  EXPECT_GE(lo.x, 6 - 1e-3f);
  EXPECT_LE(hi.x, 14 + 1e-3f);
  EXPECT_GE(lo.z, 10 - 1e-3f);
  EXPECT_LE(hi.z, 50 + 1e-3f);
  EXPECT_GE(lo.y, 19 - 1e-3f);
  EXPECT_LE(hi.y, 21 + 1e-3f);
  // And spread over it, not bunched at the middle.
  EXPECT_LT(lo.z, 14);
  EXPECT_GT(hi.z, 46);
  EXPECT_LT(lo.x, 7);
  EXPECT_GT(hi.x, 13);
}

TEST(ParticleBox, ZeroBoxEmitsFromTheOrigin) {
  World w{test::QuietWorld()};
  GameObject& o = w.CreateObject("Smoke");
  o.transform().SetPosition({1, 2, 3});
  ParticleSystem& p = o.AddComponent<ParticleSystem>();
  p.simulationSpace = SimulationSpace::World;
  p.emissionRate = 0;
  w.Tick(1.0 / 60);
  p.Emit(20);
  for (const Particle& d : p.particles()) EXPECT_EQ(d.position, Vector3(1, 2, 3));
}

}  // namespace
}  // namespace hh
