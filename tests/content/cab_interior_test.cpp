// The cockpit view's cab interior: shown only in that view, within a few draw calls, and its
// steering wheel turning the way the truck steers.
#include <gtest/gtest.h>

#include "content/mission/cab_interior.h"
#include "content/testdrive_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh::test {
namespace {

// One draw per sub-mesh of every shown renderer.
size_t DrawnSubMeshes(World& world) {
  // Nothing is culled by what the camera sees, so the count depends on which objects are active
  // and not on where the view points.
  size_t calls = 0;
  for (MeshRenderer* r : world.GetSystem<RenderScene>()->renderers) {
    const MeshFilter* filter = r->GetComponent<MeshFilter>();
    // Hidden objects stay in the renderer list and are filtered here, as are renderers without a
    // mesh.
    if (r->gameObject().activeInHierarchy() && filter && filter->sharedMesh)
      calls += size_t(filter->sharedMesh->subMeshCount());
  }
  return calls;
}

// The object's path, then the component and method to call on it. Each test appends the view
// number: 1 for the cockpit, 2 for the top view, 0 to go back outside.
constexpr const char* kSwitch = "Canvas/ControlPanel/CameraButton CameraViewSwitch.ShowView";

TEST_F(TestDriveScene, InteriorShowsInTheCockpitViewOnlyAndCostsThreeDraws) {
  Frames(5);
  GameObject* cab = world.FindByPath("Truck/CabInterior");
  ASSERT_NE(cab, nullptr);
  EXPECT_FALSE(cab->activeInHierarchy()) << "the chase view starts without it";
  // The baseline: subtracting it leaves only what the cockpit view adds, whatever else the scene
  // draws.
  const size_t chase = DrawnSubMeshes(world);
  ASSERT_EQ(Play(std::string("call ") + kSwitch + " 1\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(cab->activeInHierarchy());
  EXPECT_EQ(DrawnSubMeshes(world) - chase, 3u) << "paint and trim of the cab, and the wheel";
  ASSERT_EQ(Play(std::string("call ") + kSwitch + " 2\nframes 2\n"), 0) << out.str();
  EXPECT_FALSE(cab->activeInHierarchy()) << "the top view hides it again";
  EXPECT_EQ(DrawnSubMeshes(world), chase);
}

TEST_F(TestDriveScene, WindowsTurnClearFromInsideAndBackOutside) {
  Frames(5);
  MeshRenderer* body = world.FindWithTag("Vehicle")->GetComponent<MeshRenderer>();
  auto* glass = world.FindByPath("Truck/CabInterior")->GetComponent<CabWindowGlass>();
  ASSERT_NE(glass, nullptr);
  // Holds on to the material itself, so the last check can tell that the same one came back and
  // not a lookalike.
  const MaterialPtr outside = body->MaterialAt(glass->glassSlot);
  ASSERT_NE(outside, nullptr);
  ASSERT_EQ(Play(std::string("call ") + kSwitch + " 1\nframes 1\n"), 0) << out.str();
  EXPECT_EQ(body->MaterialAt(glass->glassSlot), glass->insideGlass);
  // Lower alpha means clearer glass, seen from the driver's seat.
  EXPECT_LT(glass->insideGlass->GetColor("_Color").a, outside->GetColor("_Color").a);
  ASSERT_EQ(Play(std::string("call ") + kSwitch + " 0\nframes 1\n"), 0) << out.str();
  EXPECT_EQ(body->MaterialAt(glass->glassSlot), outside);
}

// Where the top of the rim is, in the truck's space.
Vector3 RimTop(GameObject& wheel, GameObject& truck) {
  // Takes the point 0.22 above the hub in the wheel's space and expresses it in the truck's, so
  // movement of the truck itself drops out.
  return truck.transform().InverseTransformPoint(wheel.transform().TransformPoint({0, 0.22f, 0}));
}

TEST_F(TestDriveScene, SteeringWheelTurnsWithTheTruck) {
  // The wheel is part of the interior, so the cockpit view is switched on before it is measured.
  ASSERT_EQ(Play(std::string("call ") + kSwitch + " 1\nframes 5\n"), 0) << out.str();
  GameObject& truck = *world.FindWithTag("Vehicle");
  GameObject* wheel = world.FindByPath("Truck/CabInterior/SteeringWheel");
  ASSERT_NE(wheel, nullptr);
  const Vector3 straight = RimTop(*wheel, truck);

  struct Case {
    const char* key;
    float side;  // +1: the truck steers right and the rim's top moves right
  };
  for (const Case& c : {Case{"D", 1}, Case{"A", -1}}) {
    SCOPED_TRACE(c.key);
    // The hold is short on purpose of the geometry: the wheel turns 12 degrees per degree of
    // steer, so 15 degrees would bring the rim's top to the bottom, and beyond that its sideways
    // shift would change sign.
    ASSERT_EQ(Play(std::string("key down ") + c.key + "\nwait 0.1\n"), 0) << out.str();
    const float steer = truck.GetComponent<VehicleController>()->steerAngle();
    // Multiplying by side folds both directions into one check: a steer of -6 with A gives 6,
    // while steering the wrong way gives a negative number and fails.
    EXPECT_GT(steer * c.side, 5.0f);
    const Vector3 turned = RimTop(*wheel, truck);
    EXPECT_GT((turned.x - straight.x) * c.side, 0.05f) << "the rim's top follows the steering";
    EXPECT_NEAR(wheel->GetComponent<CabSteeringWheel>()->WheelDegrees(), steer * 12, 0.01f);
    // The pause lets the steering centre again, so the next key starts from straight and the final
    // check sees the wheel at rest.
    ASSERT_EQ(Play(std::string("key up ") + c.key + "\nwait 1.5\n"), 0) << out.str();
  }
  EXPECT_NEAR(RimTop(*wheel, truck).x, straight.x, 0.01f) << "centred again once let go";
}

}  // namespace
}  // namespace hh::test
