// The camera key's crane view: offered only while the crane's panel is up, it frames the crane's
// grab, its pile and the trailer in the part of the screen the panel leaves free, and driving off
// brings the chase view back.
#include <gtest/gtest.h>

#include <string>

#include "cameras/truck_cam.h"
#include "cameras/view_framing.h"
#include "content/loader_fixture.h"
#include "content/mission/camera_view_switch.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace hh::test {
namespace {

class CraneView : public MissionLoader {
 protected:
  CameraViewSwitch& views() {
    return *world.FindByPath("Canvas/ControlPanel/CameraButton")->GetComponent<CameraViewSwitch>();
  }
  int PressCamera() {
    EXPECT_EQ(Play("key down C\nframes 1\nkey up C\nframes 1\n"), 0) << out.str();
    return views().view;
  }
  // Where a point shows on the screen of the camera the player looks through.
  Vector3 OnScreen(const std::string& path) {
    return MainCamera(world)->WorldToViewportPoint(world.FindByPath(path)->transform().position());
  }
};

TEST_F(CraneView, TheCameraKeyOffersTheCraneViewOnlyAtTheCrane) {
  ASSERT_EQ(Play("frames 10\n"), 0);
  EXPECT_EQ(PressCamera(), CameraViewSwitch::kCockpit);
  EXPECT_EQ(PressCamera(), CameraViewSwitch::kTop);
  EXPECT_EQ(PressCamera(), CameraViewSwitch::kChase) << "away from the crane the cycle has three views";

  ASSERT_EQ(Play(ParkAtTheLoader()), 0) << out.str();
  EXPECT_EQ(PressCamera(), CameraViewSwitch::kCockpit);
  EXPECT_EQ(PressCamera(), CameraViewSwitch::kTop);
  EXPECT_EQ(PressCamera(), CameraViewSwitch::kMachine);
  const TruckCam& rig = *world.FindObjectOfType<TruckCam>();
  EXPECT_EQ(rig.cameraMode, TruckCam::CameraMode::FIXED);
  EXPECT_EQ(rig.transform().parent(), &world.FindByPath(std::string(kCrane) + "/CraneView")->transform());
  EXPECT_EQ(PressCamera(), CameraViewSwitch::kChase);
  EXPECT_EQ(rig.cameraMode, TruckCam::CameraMode::TPS);
}

TEST_F(CraneView, FramesTheGrabThePileAndTheTrailerAboveThePanel) {
  ASSERT_EQ(Play(ParkRig(84, 11.5f, 80)), 0) << out.str();
  views().ShowView(CameraViewSwitch::kMachine);
  ASSERT_EQ(Play("frames 60\n"), 0);
  const ViewFraming& framing =
      *world.FindByPath(std::string(kCrane) + "/CraneView")->GetComponent<ViewFraming>();
  const Rect frame = framing.Frame();
  EXPECT_GT(frame.y, 0.3f) << "the frame starts above the lever panel";
  const std::string crane(kCrane);
  for (const std::string& path : {crane + "/turret/boom/jib/link/rotator/GrabZone", crane + "/PileCentre",
                                  std::string("Trailer/LoadZone"), crane}) {
    const Vector3 p = OnScreen(path);
    EXPECT_GT(p.z, 0) << path;
    EXPECT_GE(p.x, frame.x) << path;
    EXPECT_LE(p.x, frame.x + frame.width) << path;
    EXPECT_GE(p.y, frame.y) << path;
    EXPECT_LE(p.y, frame.y + frame.height) << path;
  }
}

// A trailer stopped across the yard, out of the grab's reach, still brings the panel up, but the view
// does not back off to take it in: it stands as near the crane as for a trailer at the crane.
TEST_F(CraneView, ATrailerOutOfReachIsLeftOutOfThePicture) {
  const std::string crane(kCrane);
  const Transform& base = world.FindByPath(crane)->transform();
  const Transform& view = world.FindByPath(crane + "/CraneView")->transform();
  auto standOff = [&](const std::string& park) {
    EXPECT_EQ(Play(park + "frames 120\n"), 0) << out.str();
    EXPECT_TRUE(world.FindByPath(std::string(kPanel))->activeInHierarchy()) << park;
    return Vector3::Distance(view.position(), base.position());
  };
  const float atTheCrane = standOff(ParkAtTheLoader());
  const float acrossTheYard = standOff(ParkRig(86, 20, 90));
  EXPECT_LT(acrossTheYard, atTheCrane + 1) << "metres from the crane";
}

TEST_F(CraneView, DrivingOffBringsTheChaseViewBack) {
  ASSERT_EQ(Play(ParkAtTheLoader()), 0) << out.str();
  views().ShowView(CameraViewSwitch::kMachine);
  ASSERT_EQ(views().view, CameraViewSwitch::kMachine);
  ASSERT_EQ(Play(ParkRig(86, 60, 90)), 0);
  EXPECT_EQ(views().view, CameraViewSwitch::kChase);
  const TruckCam& rig = *world.FindObjectOfType<TruckCam>();
  EXPECT_EQ(rig.transform().parent(), nullptr);
  EXPECT_EQ(rig.cameraMode, TruckCam::CameraMode::TPS);
  views().ShowView(CameraViewSwitch::kMachine);
  EXPECT_EQ(views().view, CameraViewSwitch::kChase) << "no crane view away from the crane";
}

}  // namespace
}  // namespace hh::test
