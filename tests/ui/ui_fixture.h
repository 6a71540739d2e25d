#pragma once
// A world with a 1920x1080 screen, one canvas at the reference resolution and the event system; touches
// are queued and the world stepped by hand at 60 frames per second.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace hh::ui::test {

inline WorldOptions QuietOptions() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << ToString(actual);
  EXPECT_NEAR(actual.y, expected.y, tolerance) << ToString(actual);
  EXPECT_NEAR(actual.width, expected.width, tolerance) << ToString(actual);
  EXPECT_NEAR(actual.height, expected.height, tolerance) << ToString(actual);
}

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct UiTest : ::testing::Test {
  World world{QuietOptions()};
  EventSystem& events = world.AddSystem<EventSystem>(world);
  Canvas* canvas = nullptr;

  UiTest() {
    SetScreen(1920, 1080);
    canvas = &CreateCanvas(world, "Canvas");
  }

  void SetScreen(int w, int h) {
    world.app.screenWidth = w;
    world.app.screenHeight = h;
  }
  Transform* Root() { return &canvas->transform(); }

  // A point-anchored box at the centre of its parent, offset by position.
  RectTransform& Box(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    RectTransform& r = CreateUiObject(world, name, parent);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return r;
  }
  Image& ImageBox(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    return Box(name, parent, position, size).gameObject().AddComponent<Image>();
  }
  Button& MakeButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                     int* clicks) {
    GameObject& o = ImageBox(name, parent, position, size).gameObject();
    Button& b = o.AddComponent<Button>();
    if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  void Frame() { world.Tick(1.0 / 60.0); }
  Vector2 CenterOf(const Component& c) { return EventSystem::ScreenCenterOf(c.gameObject()); }
  void Down(int finger, Vector2 p) { world.input.QueueTouchDown(finger, p); }
  void MoveTo(int finger, Vector2 p) { world.input.QueueTouchMove(finger, p); }
  void Up(int finger, Vector2 p) { world.input.QueueTouchUp(finger, p); }
  // Finger down in one frame, up in the next.
  void Tap(Vector2 p, int finger = 0) {
    Down(finger, p);
    Frame();
    Up(finger, p);
    Frame();
  }
};

}  // namespace hh::ui::test
