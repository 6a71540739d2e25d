// The garage camera: home jump, the 1..4 cycle, the flight and the main menu's flag.
#include <gtest/gtest.h>

#include <vector>

#include "cameras/switch_camera_position.h"
#include "rig_fixture.h"

namespace hh::test {
namespace {

// Stands in for the main menu: only its flag matters here.
class GarageMenu : public Behaviour {
  HH_CLASS(GarageMenu, Behaviour)

 public:
  bool isUpgrade = false;
};
HH_BIND(GarageMenu) {
  b.field("isUpgrade", &GarageMenu::isUpgrade);
}

// Matches the fixedDeltaTime of 0.02 s that the flight test asserts, so one Tick moves the camera
// by exactly one flight step.
constexpr double kStep = 0.02;  // one physics step per frame

// Builds five viewpoints 10 m apart, each turned 30 degrees further than the last, with a look
// target 10 m in front in Z. The constructor ends with one Tick, so a test body starts after the
// first run has already moved the camera home.
struct Garage {
  Garage() {
    menu = &w.CreateObject("Menu").AddComponent<GarageMenu>();
    GameObject& camObject = w.CreateObject("Garage camera");
    // Far from every viewpoint, so a camera found at View(0) must have been moved there.
    camObject.transform().SetPosition({50, 50, 50});
    cam = &camObject.AddComponent<SwitchCameraPosition>();
    cam->mainMenu = menu;
    for (int i = 0; i < 5; ++i) {
      GameObject& view = w.CreateObject("View");
      view.transform().SetPositionAndRotation({float(i) * 10, 2, -5},
                                              Quaternion::Euler(10, float(i) * 30, 0));
      cam->camtargetPOS.push_back(&view.transform());
      GameObject& look = w.CreateObject("Look");
      look.transform().SetPosition({float(i) * 10, 1, 5});
      cam->lookTarget.push_back(&look.transform());
    }
    w.Tick(kStep);  // first run
  }
  Transform& camT() const { return cam->transform(); }
  Vector3 View(int i) const { return cam->camtargetPOS[size_t(i)]->position(); }

  // Owns the objects that menu and cam point into, so neither pointer may be used after the
  // fixture is gone.
  World w{QuietWorld()};
  GarageMenu* menu = nullptr;
  SwitchCameraPosition* cam = nullptr;
};

TEST(SwitchCameraPosition, FirstRunSnapsHomeAndLeavesTheMenuTurning) {
  Garage g;
  EXPECT_TRUE(Near(g.camT().position(), g.View(0)));
  EXPECT_TRUE(Near(g.camT().rotation(), Quaternion::Euler(10, 0, 0)));
  EXPECT_EQ(g.cam->globalnum, 0);
  EXPECT_EQ(g.cam->currenttarget, 0);
  EXPECT_FALSE(g.cam->isUpgrade);
  EXPECT_FALSE(g.menu->isUpgrade);
  // A second step would show any leftover flight, because a flying camera moves a fraction of the
  // way on each step.
  g.w.Tick(kStep);
  EXPECT_TRUE(Near(g.camT().position(), g.View(0)));  // home does not fly
}

// The fifth press shows the wrap: 4 is followed by 1, so index 0, the home view, is reached by
// SetCameraTarget(0) and not by pressing.
TEST(SwitchCameraPosition, FivePressesVisitOneToFourThenOne) {
  Garage g;
  std::vector<int> visited;
  for (int i = 0; i < 5; ++i) {
    g.cam->SwitchCamera();
    visited.push_back(g.cam->globalnum);
    EXPECT_EQ(g.cam->cameraTarget.get(), g.cam->camtargetPOS[size_t(g.cam->globalnum)].get());
    EXPECT_TRUE(g.cam->isUpgrade);
    EXPECT_TRUE(g.menu->isUpgrade);
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 1}));
}

TEST(SwitchCameraPosition, HomeThenPressContinuesTheCycle) {
  Garage g;
  // Three presses leave both globalnum and currenttarget at 3. Going home resets the view and the
  // flags but keeps currenttarget, so the next press gives 4 instead of starting again at 1.
  for (int i = 0; i < 3; ++i) g.cam->SwitchCamera();
  g.w.Tick(kStep);
  g.cam->SetCameraTarget(0);
  // Checked without a Tick in between, so the jump home has to happen inside the call itself.
  EXPECT_TRUE(Near(g.camT().position(), g.View(0)));
  EXPECT_FALSE(g.cam->isUpgrade);
  EXPECT_FALSE(g.menu->isUpgrade);
  EXPECT_EQ(g.cam->currenttarget, 3);
  g.cam->SwitchCamera();
  EXPECT_EQ(g.cam->globalnum, 4);
}

// Each step covers a fixed share of the distance that is left, so the flight slows as it nears the
// target. From {0, 2, -5} to {10, 3, -5} the first step ends at {2, 2.2, -5} and the second at
// {3.6, 2.36, -5}.
TEST(SwitchCameraPosition, FlightCoversAFifthOfTheWayPerStepAndLooksAtTheTarget) {
  Garage g;
  // An offset added to the viewpoint, so the flight ends 1 m above View(1).
  g.cam->dist = {0, 1, 0};
  g.cam->SwitchCamera();
  const Vector3 from = g.camT().position();
  const Vector3 to = g.View(1) + Vector3(0, 1, 0);
  g.w.Tick(kStep);
  // The share of 0.2 below holds for this step length, so a different step stops the test here.
  ASSERT_FLOAT_EQ(g.w.time.fixedDeltaTime, 0.02f);
  EXPECT_TRUE(Near(g.camT().position(), from + (to - from) * 0.2f));
  const Vector3 look = g.cam->lookTarget[1]->position();
  // The direction is taken from the position after the move. Aiming before moving would leave the
  // view one step behind.
  EXPECT_TRUE(Near(g.camT().forward(), (look - g.camT().position()).normalized()));
  g.w.Tick(kStep);
  // After two steps 0.8 x 0.8 = 0.64 of the way is left, so 0.36 is done.
  EXPECT_TRUE(Near(g.camT().position(), from + (to - from) * (1 - 0.8f * 0.8f)));
}

TEST(SwitchCameraPosition, FastRateJumpsStraightOntoTheViewpoint) {
  Garage g;
  g.cam->sSpeed = 50;  // 50 x 0.02 = 1
  g.cam->SetCameraTarget(2);
  g.w.Tick(kStep);
  EXPECT_TRUE(Near(g.camT().position(), g.View(2)));
  EXPECT_EQ(g.cam->currenttarget, 0);  // a direct choice leaves the cycle alone
}

TEST(SwitchCameraPosition, MovingViewpointIsTracked) {
  Garage g;
  // 100 x 0.02 = 2, more than the whole way. The share must be capped at 1, or the camera would
  // overshoot and miss both positions.
  g.cam->sSpeed = 100;
  g.cam->SwitchCamera();
  g.w.Tick(kStep);
  g.cam->camtargetPOS[1]->SetPosition({-30, 4, 8});
  g.w.Tick(kStep);
  EXPECT_TRUE(Near(g.camT().position(), {-30, 4, 8}));
}

TEST(SwitchCameraPosition, IndexOutsideTheViewpointsChangesNothing) {
  Garage g;
  // Moves off home first, so a bad index that fell back to 0 would be noticed.
  g.cam->SwitchCamera();
  // 5 is the first index past the five viewpoints; -1 and 40 lie further out on either side.
  for (int bad : {5, -1, 40}) {
    g.cam->SetCameraTarget(bad);
    EXPECT_EQ(g.cam->globalnum, 1);
    EXPECT_EQ(g.cam->cameraTarget.get(), g.cam->camtargetPOS[1].get());
    EXPECT_TRUE(g.menu->isUpgrade);
  }
}

TEST(SwitchCameraPosition, ControlsReachItByName) {
  Garage g;
  ASSERT_TRUE(CallByName(*g.cam, "SwitchCamera", Arg::None()));
  EXPECT_EQ(g.cam->globalnum, 1);
  ASSERT_TRUE(CallByName(*g.cam, "SetCameraTarget", Arg::Int(3)));
  EXPECT_EQ(g.cam->globalnum, 3);
  // Index 0 by name must take the same path as a direct call, clearing the menu flag that the two
  // calls before it had set.
  ASSERT_TRUE(CallByName(*g.cam, "SetCameraTarget", Arg::Int(0)));
  EXPECT_FALSE(g.menu->isUpgrade);
}

TEST(SwitchCameraPosition, WorksWithoutAMenu) {
  Garage g;
  // With no menu to notify, the press must still set the camera's own flag and start the flight.
  g.cam->mainMenu.reset();
  g.cam->SwitchCamera();
  EXPECT_TRUE(g.cam->isUpgrade);
  g.w.Tick(kStep);
  EXPECT_FALSE(Near(g.camT().position(), g.View(0)));
}

}  // namespace
}  // namespace hh::test
