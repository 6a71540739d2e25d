// Line-of-sight pull-in against real colliders, and impacts reaching the rig from the truck's body.
#include <gtest/gtest.h>

#include <algorithm>

#include "cameras/camera_impact_relay.h"
#include "platform/physics/primitive_colliders.h"
#include "rig_fixture.h"

namespace hh::test {
namespace {

using Scene = RigScene<TruckCam>;

// The position is set in world space after parenting, so a child box lands at the given point
// wherever its parent is. The returned collider belongs to the world and must not outlive it.
BoxCollider& Box(World& w, const char* name, Vector3 at, Vector3 size, Transform* parent = nullptr) {
  GameObject& o = w.CreateObject(name, parent);
  o.transform().SetPosition(at);
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.size = size;
  return box;
}

// Where the rig sits with nothing in the way.
Vector3 OpenChasePosition() {
  // Uses the same truck setup and frame count as the tests that compare against it, with no
  // colliders in the scene.
  Scene s(Scene::Sim::StillTruck);
  s.Frames(3);
  return s.rigT().position();
}

TEST(TruckCamOcclusion, WallBetweenPullsTheRigInFrontOfIt) {
  Scene s(Scene::Sim::StillTruck);
  Box(s.w, "Wall", {0, 3, -6}, {10, 10, 0.5f});
  s.Frames(3);
  // Approximates the unblocked rig position by lifting straight up instead of along the tilted
  // view axis. That is close enough for a line that only has to cross the wall.
  const Vector3 open = s.rig->targetPosition + Vector3(0, 0.5f, 0);
  RaycastHit hit;
  ASSERT_TRUE(PhysicsOf(s.w)->Linecast(Vector3::zero(), open, hit));
  // The wall is 0.5 m thick around z = -6, so its near face is at -5.75. The rig stops 0.2 m in
  // front of it along the normal, at -5.55.
  EXPECT_NEAR(s.rigT().position().z, -5.75f + 0.2f, 0.02f);
  EXPECT_TRUE(Near(hit.normal, {0, 0, 1}, 1e-3f));
  // The hit lies on the rising line from the truck to the open position, so pulling in also brings
  // the rig lower.
  EXPECT_LT(s.rigT().position().y, open.y);
}

TEST(TruckCamOcclusion, CastFromInsideTheTrucksBodyStillFindsTheWall) {
  Scene s(Scene::Sim::StillTruck);
  // Eight metres long and centred on the truck, so the cast begins inside it. It must be skipped
  // without ending the search, and the wall's near face at -6.75 still decides the position.
  s.truck->AddComponent<BoxCollider>().size = {2.5f, 3, 8};
  Box(s.w, "Wall", {0, 3, -7}, {10, 10, 0.5f});
  s.Frames(3);
  EXPECT_NEAR(s.rigT().position().z, -6.75f + 0.2f, 0.02f);
}

TEST(TruckCamOcclusion, TriggerInFrontStopsThePullInEvenWithAWallBehind) {
  Scene s(Scene::Sim::StillTruck);
  // The trigger is nearer than the wall and is therefore the hit that is judged. It causes no
  // pull-in, and the search does not go on to the wall behind it.
  Box(s.w, "Zone", {0, 1.5f, -3}, {10, 10, 0.5f}).isTrigger = true;
  Box(s.w, "Wall", {0, 3, -6}, {10, 10, 0.5f});
  s.Frames(3);
  EXPECT_TRUE(Near(s.rigT().position(), OpenChasePosition(), 1e-3f));
}

TEST(TruckCamOcclusion, TheTrucksOwnPartsNeverPullIn) {
  Scene s(Scene::Sim::StillTruck);
  Box(s.w, "Cab", {0, 0, 0}, {2, 2, 2}, &s.truck->transform());
  // Covers z from -4 to -2 right across the line of sight. It is a child of the truck, so the
  // exclusion has to reach the whole hierarchy and not just the truck object.
  Box(s.w, "Trailer", {0, 1.5f, -3}, {3, 3, 2}, &s.truck->transform());
  s.Frames(3);
  EXPECT_TRUE(Near(s.rigT().position(), OpenChasePosition(), 1e-3f));
}

TEST(TruckCamOcclusion, OffOrMaskedOutMeansNoPullIn) {
  {
    Scene s(Scene::Sim::StillTruck);
    s.rig->useOcclusion = false;
    Box(s.w, "Wall", {0, 3, -6}, {10, 10, 0.5f});
    s.Frames(3);
    EXPECT_TRUE(Near(s.rigT().position(), OpenChasePosition(), 1e-3f));
  }
  {
    Scene s(Scene::Sim::StillTruck);
    Box(s.w, "Wall", {0, 3, -6}, {10, 10, 0.5f}).gameObject().SetLayer(8);
    // Clears bit 8 and keeps the others, so the wall on layer 8 is invisible to the cast while
    // everything else would still block.
    s.rig->occlusionLayerMask = ~(1 << 8);
    s.Frames(3);
    EXPECT_TRUE(Near(s.rigT().position(), OpenChasePosition(), 1e-3f));
  }
}

TEST(TruckCamImpactRelay, HardCrashShakesTheChaseView) {
  Scene s(Scene::Sim::MovingTruck);
  Box(s.w, "Cab", {0, 0, 0}, {2, 2, 2}, &s.truck->transform());
  // The relay is not given a rig here, unlike in the soft touch test, so the shake also shows that
  // it reaches one without being told.
  s.truck->AddComponent<CameraImpactRelay>();
  // The wall's near face is at 5.5 and the cab ends at 1. At 20 m/s the 4.5 m gap takes about 14
  // frames, so the 30 frames below include the crash.
  Box(s.w, "Wall", {0, 0, 6}, {20, 10, 1});
  s.Frames(1);
  s.body->SetVelocity({0, 0, 20});
  float strongest = 0;
  for (int i = 0; i < 30; ++i) {
    s.Frames(1);
    // The shake starts to decay right after the hit, so the peak is kept instead of the value at
    // the end.
    strongest = std::max(strongest, s.rig->collisionPos.magnitude());
  }
  EXPECT_GT(strongest, 0.5f);
  EXPECT_FLOAT_EQ(s.cam->fieldOfView, 45);
}

TEST(TruckCamImpactRelay, SoftTouchDoesNotShake) {
  Scene s(Scene::Sim::MovingTruck);
  Box(s.w, "Cab", {0, 0, 0}, {2, 2, 2}, &s.truck->transform());
  CameraImpactRelay& relay = s.truck->AddComponent<CameraImpactRelay>();
  relay.truckCam = s.rig;
  Box(s.w, "Wall", {0, 0, 3}, {20, 10, 1});
  s.Frames(1);
  s.body->SetVelocity({0, 0, 2});
  // The gap is 1.5 m and takes about 45 frames at 2 m/s, so the contact falls inside these 60. The
  // speed is below the threshold of 5, and checking each frame keeps a brief shake from slipping
  // by.
  for (int i = 0; i < 60; ++i) {
    s.Frames(1);
    EXPECT_TRUE(Near(s.rig->collisionPos, Vector3::zero()));
  }
}

}  // namespace
}  // namespace hh::test
