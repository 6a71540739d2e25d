// A framing viewpoint stands where every corner of its subjects shows inside its frame, whatever the
// screen's shape and however the subjects lie; it eases after them when they move.
#include "cameras/view_framing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cameras/rig_fixture.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace hh::test {
namespace {

// Measures where ViewFraming places its viewpoint by projecting the corners of box-shaped subjects
// through a real camera. The scene builds a world with a given screen size and puts the view and
// the camera on separate objects. A test adds subjects, lets the view place itself with Snap or a
// tick, and, when it needs screen positions, calls Look to bring the camera there before OnScreen
// projects.
struct FramingScene {
  FramingScene(int width, int height) {
    w.app.screenWidth = width;
    w.app.screenHeight = height;
    GameObject& camObject = w.CreateObject("Camera");
    camera = &camObject.AddComponent<Camera>();
    camera->fieldOfView = 45;
    view = &w.CreateObject("View").AddComponent<ViewFraming>();
    view->camera = Ref<Camera>(camera);
    view->lookDirection = {0.4f, -1, 1};
    // With no margin the subjects can reach the frame's very edges, which the screen test demands.
    view->margin = 0;
  }
  // The half sizes run along the subject's own axes, before yaw turns them. The index picks a slot
  // in the view's subjects and must lie within it; the returned transform lets a test move the
  // subject later.
  Transform& Subject(int i, Vector3 at, Vector3 half, float yaw = 0) {
    Transform& t = w.CreateObject("Subject").transform();
    t.SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    view->subjects[size_t(i)] = {Ref<Transform>(&t), half};
    return t;
  }
  // The camera where the view stands, then every corner's place on the screen.
  void Look() {
    // The view moves only its own object, so without this copy OnScreen would project from the
    // camera's old place.
    camera->transform().SetPositionAndRotation(view->transform().position(), view->transform().rotation());
  }
  Vector3 OnScreen(const ViewFraming::Subject& s, int corner) const {
    const Vector3 h = s.halfSize;
    // Each bit of the corner number picks a side: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
    // is binary 101, giving +x, -y, +z, and 0 to 7 cover the whole box.
    const Vector3 local{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
    const Transform& t = *s.transform;
    // Rotation and position are applied but scale is not, as halfSize is already in world units.
    return camera->WorldToViewportPoint(t.position() + t.rotation() * local);
  }

  World w{QuietWorld()};
  Camera* camera = nullptr;
  ViewFraming* view = nullptr;
};

struct ScreenCase {
  const char* name;
  int width, height;
};

class FramedOnScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FramedOnScreen, EveryCornerLiesInTheFrameAndOneEdgeIsReached) {
  FramingScene s(GetParam().width, GetParam().height);
  // Spans 0.2 to 0.8 across and 0.4 to 0.85 up. It sits off the screen's middle, so a view that
  // merely centred its subjects would fail.
  s.view->frame = {0.2f, 0.4f, 0.6f, 0.45f};
  s.Subject(0, {0, 0, 0}, {1.2f, 1.5f, 2.5f});
  s.Subject(1, {0, 0, 8}, {1.3f, 1.4f, 5.2f}, 90);  // a trailer across the view
  s.Subject(2, {7.5f, 0.3f, -0.5f}, {3.3f, 0.3f, 3}, 5);
  s.Subject(3, {0, 8, 2}, {0.5f, 0.5f, 0.5f});
  s.view->Snap();
  s.Look();
  const Rect f = s.view->frame;
  // Each starts at the opposite end of the 0 to 1 range, so the first corners replace them.
  float lowest = 1, highest = 0, leftmost = 1, rightmost = 0;
  for (const ViewFraming::Subject& subject : s.view->subjects) {
    // Slots that were never filled have no transform to project.
    if (!subject.transform) continue;
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 p = s.OnScreen(subject, corner);
      // A point behind the camera can still project to x and y inside the frame, so depth is
      // checked first and ends the test.
      ASSERT_GT(p.z, 0) << "in front of the camera";
      EXPECT_GE(p.x, f.x - 1e-3f);
      EXPECT_LE(p.x, f.x + f.width + 1e-3f);
      EXPECT_GE(p.y, f.y - 1e-3f);
      EXPECT_LE(p.y, f.y + f.height + 1e-3f);
      lowest = std::min(lowest, p.y), highest = std::max(highest, p.y);
      leftmost = std::min(leftmost, p.x), rightmost = std::max(rightmost, p.x);
    }
  }
  // As near as it can stand: the subjects touch the frame's edges one way or the other.
  const bool fillsHeight = lowest < f.y + 0.01f && highest > f.y + f.height - 0.01f;
  // Both opposite edges must be met, here below 0.21 and above 0.79. One pair is enough, because
  // whichever dimension runs out first fixes the distance and leaves slack in the other.
  const bool fillsWidth = leftmost < f.x + 0.01f && rightmost > f.x + f.width - 0.01f;
  EXPECT_TRUE(fillsHeight || fillsWidth) << lowest << " " << highest << " " << leftmost << " " << rightmost;
}

INSTANTIATE_TEST_SUITE_P(Screens, FramedOnScreen,
                         ::testing::Values(ScreenCase{"Wide16x9", 1920, 1080},
                                           ScreenCase{"Phone19x9", 2340, 1080},
                                           ScreenCase{"Tablet4x3", 1600, 1200}),
                         [](const auto& info) { return info.param.name; });

TEST(ViewFraming, TheHudsClearEdgesMakeTheFrameOnEveryScreen) {
  FramingScene s(1600, 1200);  // 4:3: the canvas is 1663 x 1247 units
  ui::Canvas& canvas = ui::CreateCanvas(s.w, "Hud");
  s.view->hud = Ref<ui::Canvas>(&canvas);
  // On this canvas 400 of 1663 units puts the left edge near 0.24, and 400 + 280 taken off the
  // width leaves about 0.59. Multiplying back by the canvas size below must return the same units.
  s.view->clearLeft = 400, s.view->clearBottom = 400, s.view->clearRight = 280, s.view->clearTop = 140;
  const Vector2 units = canvas.size();
  const Rect f = s.view->Frame();
  EXPECT_NEAR(f.x * units.x, 400, 0.5f);
  EXPECT_NEAR(f.y * units.y, 400, 0.5f);
  EXPECT_NEAR((1 - f.x - f.width) * units.x, 280, 0.5f);
  EXPECT_NEAR((1 - f.y - f.height) * units.y, 140, 0.5f);
}

TEST(ViewFraming, EasesAfterAMovingSubjectAndStandsStillWithNone) {
  FramingScene s(1280, 720);
  Transform& grab = s.Subject(0, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  s.Subject(1, {0, 0, 10}, {1, 1, 1});
  s.w.Tick(1.0 / 60);  // the first placement is at once
  const Vector3 first = s.view->transform().position();
  Vector3 fitted;
  // Fit reports the place the view is heading for without moving it there, so it can be compared
  // with where the view stands.
  ASSERT_TRUE(s.view->Fit(fitted));
  EXPECT_TRUE(Near(first, fitted, 1e-3f));
  grab.SetPosition({6, 0, 0});
  s.w.Tick(1.0 / 60);
  ASSERT_TRUE(s.view->Fit(fitted));
  // The distance still to go after one frame; more than half must remain, or the view has jumped
  // instead of eased.
  const float left = (fitted - s.view->transform().position()).magnitude();
  EXPECT_GT(left, 0.5f * (fitted - first).magnitude()) << "one frame goes only part of the way";
  // Two seconds of frames. The subjects stay put meanwhile, so the goal computed above still
  // holds.
  for (int i = 0; i < 120; ++i) s.w.Tick(1.0 / 60);
  EXPECT_TRUE(Near(s.view->transform().position(), fitted, 1e-2f));

  for (ViewFraming::Subject& subject : s.view->subjects) subject.transform.reset();
  const Vector3 before = s.view->transform().position();
  s.w.Tick(1.0 / 60);
  EXPECT_TRUE(Near(s.view->transform().position(), before));
}

}  // namespace
}  // namespace hh::test
