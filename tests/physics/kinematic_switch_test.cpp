// A body held kinematic for a while (a crane's grab carrying a log) falls again once it is let go.
#include "physics/physics_scene.h"

namespace hh::test {
namespace {

class KinematicSwitch : public PhysicsScene {};

TEST_F(KinematicSwitch, ABodyMadeDynamicAgainFallsUnderGravity) {
  Floor(0);
  GameObject& carrier = Object("Carrier", {0, 6, 0});
  GameObject& log = Object("Log", {0, 5, 0});
  Sphere(log, 0.4f);
  Rigidbody& rb = Body(log);
  Run(5);
  rb.isKinematic = true;
  log.transform().SetParent(&carrier.transform(), true);
  Run(5);
  carrier.transform().SetPosition({3, 6, 0});  // carried along while kinematic
  Run(5);
  EXPECT_NEAR(log.transform().position().x, 3, 1e-3f);
  const float heldAt = log.transform().position().y;
  rb.isKinematic = false;
  log.transform().SetParent(nullptr, true);
  Run(25);
  EXPECT_LT(log.transform().position().y, heldAt - 0.5f) << "let go, it falls";
}

}  // namespace
}  // namespace hh::test
