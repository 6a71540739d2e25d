// Defaults, the class table, creation and the class-wide spawn event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rig_fixture.h"

namespace hh::test {
namespace {

// Checks what two chase camera rigs, TruckCam and Orlo_Camera2, hold when new, offer by name, set
// up on creation and announce when enabled. The default tests build bare rigs with no world. Most
// others use RigScene, which supplies a rig with its camera, pivot and truck, and advance it with
// Frames when start-up or coroutines have to run. The spawn event tests make their own World,
// because a listener has to be in place before AddComponent raises the event.
TEST(TruckCamSetup, DefaultsOfANewRig) {
  const TruckCam r;
  EXPECT_TRUE(r.isRendering);
  EXPECT_EQ(r.playerSpeed, 0.0f);
  EXPECT_EQ(r.cameraMode, TruckCam::CameraMode::TPS);
  EXPECT_EQ(r.lastCameraMode, TruckCam::CameraMode::TPS);
  EXPECT_TRUE(r.useOrbitInTPSCameraMode);
  EXPECT_TRUE(r.useOrbitInHoodCameraMode);
  EXPECT_FALSE(r.useOrthoForTopCamera);
  EXPECT_TRUE(r.useOcclusion);
  // With all bits set, the mask leaves no layer out of the occlusion test.
  EXPECT_EQ(r.occlusionLayerMask, ~0);
  EXPECT_FALSE(r.useAutoChangeCamera);
  EXPECT_EQ(r.cameraSwitchCount, 0);
  // Vectors and rotations go through the tolerant Near, while the plain numbers are compared
  // exactly, since a default is a stored literal with no arithmetic behind it.
  EXPECT_TRUE(Near(r.topCameraAngle, {45, 45, 0}));
  EXPECT_EQ(r.maximumZDistanceOffset, 10.0f);
  EXPECT_EQ(r.topCameraDistance, 100.0f);
  EXPECT_EQ(r.direction, 1);
  EXPECT_EQ(r.TPSDistance, 12.0f);
  EXPECT_EQ(r.TPSHeight, 6.0f);
  EXPECT_EQ(r.TPSRotationDamping, 5.0f);
  EXPECT_EQ(r.TPSTiltMaximum, 15.0f);
  EXPECT_EQ(r.TPSTiltMultiplier, 2.0f);
  EXPECT_EQ(r.TPSYawAngle, 0.0f);
  EXPECT_EQ(r.TPSPitchAngle, 7.0f);
  EXPECT_EQ(r.TPSOffsetX, 0.0f);
  EXPECT_EQ(r.TPSOffsetY, 0.5f);
  EXPECT_TRUE(r.TPSAutoFocus);
  EXPECT_TRUE(r.TPSAutoReverse);
  EXPECT_TRUE(r.TPSCollision);
  EXPECT_TRUE(Near(r.TPSOffset, {0, 0, 0.25f}));
  EXPECT_TRUE(Near(r.TPSStartRotation, Vector3::zero()));
  EXPECT_EQ(r.targetFieldOfView, 60.0f);
  EXPECT_EQ(r.TPSMinimumFOV, 50.0f);
  EXPECT_EQ(r.TPSMaximumFOV, 70.0f);
  EXPECT_EQ(r.minimumOrtSize, 10.0f);
  EXPECT_EQ(r.maximumOrtSize, 20.0f);
  EXPECT_TRUE(Near(r.collisionRot, Quaternion::identity()));
  EXPECT_TRUE(Near(r.orbitRotation, Quaternion::identity()));
  EXPECT_EQ(r.minOrbitY, -20.0f);
  EXPECT_EQ(r.maxOrbitY, 80.0f);
  EXPECT_EQ(r.orbitXSpeed, 500.0f);
  EXPECT_EQ(r.orbitYSpeed, 500.0f);
  EXPECT_EQ(r.orbitSmooth, 10.0f);
  EXPECT_FALSE(r.orbitReset);
  EXPECT_TRUE(Near(r.currentRotation, Quaternion::identity()));
}

// The two literals are what sets this rig apart: 6 behind and 2 up, against 12 and 6 on TruckCam.
// The other fields are compared with a TruckCam instance instead of numbers, so changing a default
// in both classes needs no edit here.
TEST(TruckCamSetup, SecondRigDiffersOnlyInChaseDistanceAndHeight) {
  const Orlo_Camera2 o;
  const TruckCam t;
  EXPECT_EQ(o.TPSDistance, 6.0f);
  EXPECT_EQ(o.TPSHeight, 2.0f);
  EXPECT_EQ(o.TPSPitchAngle, t.TPSPitchAngle);
  EXPECT_EQ(o.TPSMinimumFOV, t.TPSMinimumFOV);
  EXPECT_EQ(o.orbitXSpeed, t.orbitXSpeed);
  EXPECT_EQ(o.targetFieldOfView, t.targetFieldOfView);
}

TEST(TruckCamSetup, EveryFieldReadsAndWritesByName) {
  RigScene<TruckCam> s;
  const ClassInfo& info = s.rig->GetClass();
  EXPECT_EQ(info.name, "TruckCam");
  // Scripts and tools reach a field by this exact text, so renaming a member in the class table
  // breaks the lookup even where the C++ still builds.
  const std::vector<std::string> names = {"isRendering",
                                          "playerCar",
                                          "playerRigid",
                                          "playerSpeed",
                                          "playerVelocity",
                                          "thisCam",
                                          "pivot",
                                          "cameraMode",
                                          "lastCameraMode",
                                          "useOrbitInTPSCameraMode",
                                          "useOrbitInHoodCameraMode",
                                          "useOrthoForTopCamera",
                                          "useOcclusion",
                                          "occlusionLayerMask",
                                          "useAutoChangeCamera",
                                          "autoChangeCameraTimer",
                                          "cameraSwitchCount",
                                          "topCameraAngle",
                                          "distanceOffset",
                                          "maximumZDistanceOffset",
                                          "topCameraDistance",
                                          "targetPosition",
                                          "direction",
                                          "TPSDistance",
                                          "TPSHeight",
                                          "TPSRotationDamping",
                                          "TPSTiltMaximum",
                                          "TPSTiltMultiplier",
                                          "TPSTiltAngle",
                                          "TPSYawAngle",
                                          "TPSPitchAngle",
                                          "TPSOffsetX",
                                          "TPSOffsetY",
                                          "TPSAutoFocus",
                                          "TPSAutoReverse",
                                          "TPSCollision",
                                          "TPSOffset",
                                          "TPSStartRotation",
                                          "targetFieldOfView",
                                          "TPSMinimumFOV",
                                          "TPSMaximumFOV",
                                          "minimumOrtSize",
                                          "maximumOrtSize",
                                          "collisionVector",
                                          "collisionPos",
                                          "collisionRot",
                                          "orbitRotation",
                                          "orbitX",
                                          "orbitY",
                                          "minOrbitY",
                                          "maxOrbitY",
                                          "orbitXSpeed",
                                          "orbitYSpeed",
                                          "orbitSmooth",
                                          "orbitReset",
                                          "orbitResetTimer",
                                          "oldOrbitX",
                                          "oldOrbitY",
                                          "currentRotation",
                                          "wantedRotation"};
  // EXPECT keeps the loop going after a miss, and the streamed name tells which fields are absent,
  // so one run lists them all.
  for (const std::string& n : names) EXPECT_NE(info.FindField(n), nullptr) << n;
  const FieldInfo* mode = info.FindField("cameraMode");
  // The pointer is dereferenced on the next line, so a failed lookup has to end the test here.
  ASSERT_NE(mode, nullptr);
  // An enum field travels as the name of its enumerator, not as a number: TPS reads out as "TPS",
  // and writing "TOP" must store CameraMode::TOP.
  EXPECT_EQ(mode->get(*s.rig, nullptr), "TPS");
  EXPECT_TRUE(mode->set(*s.rig, "TOP", nullptr));
  EXPECT_EQ(s.rig->cameraMode, TruckCam::CameraMode::TOP);
  // The setter parses text, so "20" has to arrive as 20.0f; the default of 12 could not pass for
  // it.
  EXPECT_TRUE(info.FindField("TPSDistance")->set(*s.rig, "20", nullptr));
  EXPECT_EQ(s.rig->TPSDistance, 20.0f);
  for (const char* op : {"SetTarget", "RemoveTarget", "ChangeCamera", "ToggleCamera", "AutoFocus"})
    EXPECT_NE(info.FindMethod(op), nullptr) << op;
}

// Both results differ from the defaults, so they prove that the operation ran: the switch count
// goes from 0 to 1, and isRendering, true on a new rig, turns false through the passed argument.
TEST(TruckCamSetup, CallsByNameReachTheOperations) {
  RigScene<TruckCam> s;
  ASSERT_TRUE(CallByName(*s.rig, "ChangeCamera", Arg::None()));
  EXPECT_EQ(s.rig->cameraSwitchCount, 1);
  ASSERT_TRUE(CallByName(*s.rig, "ToggleCamera", Arg::Bool(false)));
  EXPECT_FALSE(s.rig->isRendering);
}

// No frame is run, so the camera lookup and the marker must be finished by the time the scene is
// built. The marker hangs under the camera object, 10 units along its local z and unrotated, and
// so follows wherever the camera points.
TEST(TruckCamSetup, CreationFindsTheCameraAndAddsTheDirectionMarker) {
  RigScene<TruckCam> s;
  EXPECT_EQ(s.rig->thisCam.get(), s.cam);
  Transform* marker = s.camObject->transform().Find("Camera Direction");
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(Near(marker->localPosition(), {0, 0, 10}));
  EXPECT_TRUE(Near(marker->localRotation(), Quaternion::identity()));
}

// Position, projection and pivot rotation are all disturbed after creation but before the first
// tick. The reset therefore has to come from the first frame; one done only at creation would
// leave these values standing.
TEST(TruckCamSetup, FirstFrameResetsCameraAndPivot) {
  RigScene<TruckCam> s;
  s.camObject->transform().SetLocalPosition({1, 2, 3});
  s.cam->orthographic = true;
  s.pivot->transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
  s.Frames(1);
  EXPECT_TRUE(Near(s.camObject->transform().localPosition(), Vector3::zero()));
  EXPECT_FALSE(s.cam->orthographic);
  EXPECT_TRUE(Near(s.pivot->transform().localRotation(), Quaternion::identity()));
}

TEST(TruckCamSetup, MissingPivotLeavesTheRigIdle) {
  RigScene<TruckCam> s;
  // Cleared before the first frame, so start-up already finds no pivot.
  s.rig->pivot.reset();
  // A place away from the origin, so that a rig which moved, or was reset to zero, would show.
  s.rigT().SetPosition({3, 3, 3});
  s.Frames(3);
  EXPECT_TRUE(Near(s.rigT().position(), {3, 3, 3}));
  // Still null after three frames: without a pivot the rig does not even take hold of the truck's
  // body.
  EXPECT_EQ(s.rig->playerRigid.get(), nullptr);
}

TEST(TruckCamSpawnEvent, RaisedAtEveryEnableWithTheRigObject) {
  World w(QuietWorld());
  std::vector<GameObject*> seen;
  // The id is kept because it is the handle that removes this listener further down.
  const int id = TruckCam::OnKivCameraSpawned(w).AddListener([&](GameObject& rig) { seen.push_back(&rig); });
  GameObject& a = w.CreateObject("RigA");
  a.AddComponent<TruckCam>();
  GameObject& b = w.CreateObject("RigB");
  b.AddComponent<TruckCam>();
  a.SetActive(false);
  a.SetActive(true);
  // The order is a added, b added, a enabled again. Switching a off adds no entry, and comparing
  // addresses shows that the listener gets the rig's own object.
  EXPECT_EQ(seen, (std::vector<GameObject*>{&a, &b, &a}));
  TruckCam::OnKivCameraSpawned(w).RemoveListener(id);
  b.SetActive(false);
  b.SetActive(true);
  // With the listener gone, b's second enable leaves the count at three.
  EXPECT_EQ(seen.size(), 3u);
}

// The event is looked up by rig class and by world, and each step changes one of the two. The Orlo
// rig moves only its own counter, the truck rig takes truckCams from 0 to 1, and a TruckCam in the
// other world leaves it at 1.
TEST(TruckCamSpawnEvent, EachRigClassHasItsOwnListPerWorld) {
  World w(QuietWorld());
  World other(QuietWorld());
  int truckCams = 0;
  int orloCams = 0;
  TruckCam::OnKivCameraSpawned(w).AddListener([&](GameObject&) { ++truckCams; });
  Orlo_Camera2::OnKivCameraSpawned(w).AddListener([&](GameObject&) { ++orloCams; });
  w.CreateObject("Orlo").AddComponent<Orlo_Camera2>();
  EXPECT_EQ(truckCams, 0);
  EXPECT_EQ(orloCams, 1);
  w.CreateObject("Truck rig").AddComponent<TruckCam>();
  EXPECT_EQ(truckCams, 1);
  other.CreateObject("Elsewhere").AddComponent<TruckCam>();
  EXPECT_EQ(truckCams, 1);
  EXPECT_EQ(TruckCam::OnKivCameraSpawned(other).listenerCount(), 0u);
}

TEST(TruckCamSpawnEvent, ListenerMayUnsubscribeWhileRaised) {
  World w(QuietWorld());
  KivCameraSpawnedEvent& ev = TruckCam::OnKivCameraSpawned(w);
  int calls = 0;
  // Declared before the lambda, which captures it by reference. The id is known only once
  // AddListener returns, so a copy taken at capture would still be 0 and remove nothing.
  int id = 0;
  id = ev.AddListener([&](GameObject&) {
    ++calls;
    ev.RemoveListener(id);
  });
  w.CreateObject("A").AddComponent<TruckCam>();
  w.CreateObject("B").AddComponent<TruckCam>();
  // The first spawn calls the listener, which removes itself during the raise; the second spawn
  // finds nobody. The event has to survive its list changing while it is being raised.
  EXPECT_EQ(calls, 1);
}

TEST(TruckCamAutoFocus, RoutinesRunOutWithoutTouchingTheRig) {
  RigScene<TruckCam> s;
  // One frame lets the rig take its place first, so the position noted next is a settled one and
  // later drift can only come from the routines.
  s.Frames(1);
  const Vector3 at = s.rigT().position();
  Transform& t = s.truck->transform();
  // All four overloads, from no target to three, run side by side on the same rig.
  s.rig->StartCoroutine(s.rig->AutoFocus());
  s.rig->StartCoroutine(s.rig->AutoFocus(&t));
  s.rig->StartCoroutine(s.rig->AutoFocus(&t, &t));
  s.rig->StartCoroutine(s.rig->AutoFocus(&t, &t, &t));
  s.Frames(360);
  EXPECT_TRUE(Near(s.rigT().position(), at));
  // The target stays where the defaults put it: TPSHeight 6 up and TPSDistance 12 back along z.
  EXPECT_TRUE(Near(s.rig->targetPosition, {0, 6, -12}));
}

}  // namespace
}  // namespace hh::test
