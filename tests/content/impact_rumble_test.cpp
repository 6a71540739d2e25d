/*
 * Feeds made-up collisions straight to the component, without stepping physics, and reads the
 * request it leaves in the world's GamepadRumble.
 */
#include <gtest/gtest.h>

#include "content/mission/impact_rumble.h"
#include "platform/input/sdl/gamepad.h"
#include "platform/physics/physics_types.h"

namespace hh::content {
namespace {

WorldOptions Quiet() {
  WorldOptions o;
  o.echoLog = false;
  return o;
}

Collision HitAt(float speed) {
  Collision c{};
  c.relativeVelocity = {0, 0, -speed};
  return c;
}

TEST(ImpactRumbleTest, StrengthGrowsFromTheThresholdToFullSpeed) {
  World world(Quiet());
  ImpactRumble& r = world.CreateObject("Truck").AddComponent<ImpactRumble>();
  EXPECT_EQ(r.StrengthFor(4.99f), 0.0f);
  EXPECT_NEAR(r.StrengthFor(5.0f), 0.3f, 1e-6);
  // Halfway between 5 and 20: 0.3 + 0.7 * 7.5 / 15 = 0.65. Beyond 20 the strength stays at 1.
  EXPECT_NEAR(r.StrengthFor(12.5f), 0.65f, 1e-6);
  EXPECT_EQ(r.StrengthFor(40.0f), 1.0f);
}

TEST(ImpactRumbleTest, AHardHitAsksForRumbleUnlessVibrationIsOff) {
  World world(Quiet());
  ImpactRumble& r = world.CreateObject("Truck").AddComponent<ImpactRumble>();
  r.OnCollisionEnter(HitAt(3));
  EXPECT_FALSE(world.Statics<GamepadRumble>().pending) << "a touch is no impact";
  r.OnCollisionEnter(HitAt(20));
  EXPECT_TRUE(world.Statics<GamepadRumble>().pending);
  EXPECT_FLOAT_EQ(world.Statics<GamepadRumble>().low, 1.0f);

  // A second world is needed because the request from the hard hit is still pending in the first.
  World off(Quiet());
  // The stored value 1 switches vibration off, despite the key's name.
  off.prefs().SetInt("VibrationActive", 1);
  ImpactRumble& quiet = off.CreateObject("Truck").AddComponent<ImpactRumble>();
  quiet.OnCollisionEnter(HitAt(20));
  EXPECT_FALSE(off.Statics<GamepadRumble>().pending);
}

}  // namespace
}  // namespace hh::content
