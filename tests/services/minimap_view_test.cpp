// The minimap's map: which items it draws, the zoom it fits to them, and items beyond the view kept
// on its edge in their direction.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/minimap/minimap_view.h"
#include "platform/render/camera.h"

namespace hh {
namespace {

// Checks the map by reading icons back through the camera that draws them. The fixture builds a
// world with a downward orthographic camera and a map view. The tests add items, tick frames and
// turn icon positions into viewport coordinates, where 0 to 1 spans the view on either axis.
// Membership and zoom are settled when the map reads its items, at the first frame or in
// UpdateItems, while icon positions follow on the next frame, so a test that changes the items or
// zoom limits calls UpdateItems and then Run.
constexpr double kFrame = 1.0 / 60;
constexpr float kPlane = -100;

class MinimapViewTest : public ::testing::Test {
 protected:
  MinimapViewTest() {
    GameObject& eye = world.CreateObject("MapCamera");
    camera = &eye.AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 50;
    // The camera sits 25 above the map's plane, so the icons fall inside the 1 to 50 clip range.
    camera->nearClipPlane = 1;
    camera->farClipPlane = 50;
    // On a 1920 by 1080 screen this is 480 by 480 pixels. With an aspect of 1, one orthographic
    // size covers the same distance across and up.
    camera->rect = {0, 0, 0.25f, 0.25f * 16 / 9};  // a square on a 16:9 screen
    // Over the centre, looking down; turned so the screen's up is world +X.
    eye.transform().SetPosition({0, kPlane + 25, 0});
    eye.transform().SetEulerAngles({90, 90, 0});
    view = &world.CreateObject("Map").AddComponent<MinimapView>();
    view->mapCamera = Ref<Camera>(camera);
    view->planeHeight = kPlane;
    view->minZoom = 40;
    view->maxZoom = 200;
  }
  MinimapItem& Item(const char* name, Vector3 at, Color colour) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    MinimapItem& item = o.AddComponent<MinimapItem>();
    item.color = colour;
    return item;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }
  Vector3 Viewport(int i) const { return camera->WorldToViewportPoint(view->IconPosition(i)); }

  World world{WorldOptions{.echoLog = false, .captureLog = true}};
  Camera* camera = nullptr;
  MinimapView* view = nullptr;
};

TEST_F(MinimapViewTest, DrawsTheItemsActiveWhenReadAndFitsTheZoomToThem) {
  Item("Near", {20, 0, 0}, Color::red());
  MinimapItem& later = Item("Later", {0, 0, -90}, Color::blue());
  later.gameObject().SetActive(false);
  Run(1);
  ASSERT_EQ(view->shownCount(), 1);
  EXPECT_EQ(view->ShownItem(0)->gameObject().name(), "Near");
  EXPECT_NEAR(camera->orthographicSize, view->minZoom, 1e-3f) << "20 m away fits the closest zoom";
  const Vector3 near = Viewport(0);
  EXPECT_FALSE(view->IconPinned(0));
  EXPECT_NEAR(near.x, 0.5f, 1e-3f);
  // The orthographic size is half the view's height, so at zoom 40 the view is 80 high and 20 m is
  // a quarter of it: y = 0.5 + 0.25 = 0.75.
  EXPECT_NEAR(near.y, 0.5f + 20 / (2 * 40.0f), 1e-3f) << "world +X is the screen's up";
  EXPECT_NEAR(view->IconPosition(0).y, kPlane + view->iconLift, 1e-4f);

  later.gameObject().SetActive(true);
  Run(1);
  EXPECT_EQ(view->shownCount(), 1) << "an item shown later waits for the map to read it";
  view->UpdateItems();
  ASSERT_EQ(view->shownCount(), 2);
  // The margin is a fraction of the whole view and is taken off both sides.
  const float inner = 1 - 2 * view->edgeMargin;
  // The farther item, 90 m out, decides the zoom: size * inner must equal 90 * fitMargin. The
  // result has to lie between minZoom and maxZoom, or the clamp would hide the fit.
  EXPECT_NEAR(camera->orthographicSize, 90 * view->fitMargin / inner, 1e-2f);
  Run(1);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(view->IconPinned(i));
    const Vector3 v = Viewport(i);
    EXPECT_GT(std::fmin(v.x, v.y), view->edgeMargin);
    EXPECT_LT(std::fmax(v.x, v.y), 1 - view->edgeMargin);
  }

  // Leaving needs no UpdateItems, unlike joining: the icon is switched off on the next frame.
  later.gameObject().SetActive(false);
  Run(1);
  EXPECT_FALSE(world.FindByPath("Map/Icon1")->activeSelf()) << "a hidden item leaves the map at once";
}

TEST_F(MinimapViewTest, AnItemBeyondTheViewStaysOnItsEdgeInItsDirection) {
  // 1 km out at 45 degrees between world +X (screen up) and +Z (screen left): past the widest zoom.
  MinimapItem& far = Item("Far", {700, 0, 700}, Color::red());
  Run(2);
  ASSERT_EQ(view->shownCount(), 1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, view->maxZoom);
  EXPECT_TRUE(view->IconPinned(0));
  // Unpinned, the icon would be at y = 0.5 + 700 / 400 = 2.25 and x = 0.5 - 1.75 = -1.25. Both
  // offsets are equally large, so pinning puts it in a corner.
  const Vector3 v = Viewport(0);
  EXPECT_NEAR(v.y, 1 - view->edgeMargin, 1e-3f) << "on the top edge";
  EXPECT_NEAR(v.x, view->edgeMargin, 1e-3f) << "and in the left corner, where it lies";
  EXPECT_NEAR(view->IconPosition(0).y, kPlane + view->iconLift, 1e-4f);

  // As the view turns the icon runs round the edge with it.
  camera->transform().SetEulerAngles({90, 0, 0});  // screen up is now world +Z
  Run(1);
  const Vector3 turned = Viewport(0);
  EXPECT_NEAR(turned.y, 1 - view->edgeMargin, 1e-3f);
  EXPECT_NEAR(turned.x, 1 - view->edgeMargin, 1e-3f) << "+X is the screen's right";

  far.pinToEdge = false;
  Run(1);
  EXPECT_FALSE(view->IconPinned(0));
  const Vector3 off = Viewport(0);
  EXPECT_GT(off.x, 1) << "an unpinned item lies where it is, off the map";
}

TEST_F(MinimapViewTest, IconsKeepTheirSizeOnScreenAtEveryZoom) {
  Item("Near", {10, 0, 0}, Color::red());
  Run(1);
  EXPECT_NEAR(view->IconPosition(0).x, 10, 1e-3f) << "the icon lies on its item";
  GameObject* icon = world.FindByPath("Map/Icon0");
  ASSERT_NE(icon, nullptr);
  const float atMin = icon->transform().localScale().x / camera->orthographicSize;
  // A 10 m item needs far less than 120, so the raised lower limit alone sets the new zoom. The
  // icon's world scale must then triple with it, from 40 to 120.
  view->minZoom = 120;
  view->UpdateItems();
  Run(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 120);
  EXPECT_NEAR(icon->transform().localScale().x / camera->orthographicSize, atMin, 1e-5f);
  EXPECT_NEAR(atMin, view->iconSize, 1e-5f);
}

}  // namespace
}  // namespace hh
