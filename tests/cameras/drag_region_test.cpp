// The drag region: which rig gets the drags before and after its 2 s search.
#include <gtest/gtest.h>

#include "cameras/orlo_mobile_ui_drag2.h"
#include "rig_fixture.h"

namespace hh::test {
namespace {

ui::PointerEventData Moved(float dx, float dy) {
  ui::PointerEventData d;
  d.delta = {dx, dy};
  return d;
}

TEST(DragRegion, SceneRigForTwoSecondsThenTheFoundOne) {
  RigScene<TruckCam> found;  // its rig is the first TruckCam of the scene
  GameObject& second = found.w.CreateObject("Scene rig");
  TruckCam& sceneRig = second.AddComponent<TruckCam>();
  Orlo_MobileUIDrag2& region = found.w.CreateObject("Drag").AddComponent<Orlo_MobileUIDrag2>();
  region.orlocamera = &sceneRig;
  found.Frames(1);
  ui::PointerEventData d = Moved(35, 0);
  // 35 pixels turn the orbit by 5 degrees, so each further drag of the same event adds 5 to
  // whichever rig receives it.
  region.OnDrag(d);
  EXPECT_NEAR(sceneRig.orbitX, 5, 1e-4f);
  EXPECT_EQ(found.rig->orbitX, 0.0f);
  found.Frames(110);  // 1.85 s in
  region.OnDrag(d);
  EXPECT_NEAR(sceneRig.orbitX, 10, 1e-4f);
  // 131 frames have now run, about 2.18 s, so the search has happened and replaced the rig
  // assigned by hand.
  found.Frames(20);
  EXPECT_EQ(region.orlocamera.get(), found.rig);
  region.OnDrag(d);
  EXPECT_NEAR(sceneRig.orbitX, 10, 1e-4f);
  EXPECT_NEAR(found.rig->orbitX, 5, 1e-4f);
}

TEST(DragRegion, TheSearchIsTheCallNamedCagir) {
  RigScene<TruckCam> s;
  Orlo_MobileUIDrag2& region = s.w.CreateObject("Drag").AddComponent<Orlo_MobileUIDrag2>();
  s.Frames(1);
  // The pending call is found by its name as text, with a dotless ı, so the spelling must match
  // the one the region uses.
  EXPECT_TRUE(region.IsInvoking("cagır"));
  EXPECT_EQ(region.orlocamera.get(), nullptr);
  // Running the call by name does the search at once, without waiting out the delay.
  ASSERT_TRUE(CallByName(region, "cagır", Arg::None()));
  EXPECT_EQ(region.orlocamera.get(), s.rig);
}

TEST(DragRegion, DragsWithoutARigAreIgnored) {
  World w(QuietWorld());
  Orlo_MobileUIDrag2& region = w.CreateObject("Drag").AddComponent<Orlo_MobileUIDrag2>();
  ui::PointerEventData d = Moved(10, 10);
  region.OnDrag(d);
  // 2.5 s, long enough for the search to run and find nothing. The drags before and after it pass
  // simply by returning.
  for (int i = 0; i < 150; ++i) w.Tick(kFrame);
  EXPECT_EQ(region.orlocamera.get(), nullptr);
  region.OnDrag(d);
}

TEST(DragRegion, ZeroPixelDragReachesTheRig) {
  RigScene<TruckCam> s;
  Orlo_MobileUIDrag2& region = s.w.CreateObject("Drag").AddComponent<Orlo_MobileUIDrag2>();
  region.orlocamera = s.rig;
  // Any value but zero will do: a drag of no pixels leaves the orbit as it is, so the cleared
  // timer is the only trace of its arrival.
  s.rig->orbitResetTimer = 1.2f;
  ui::PointerEventData d = Moved(0, 0);
  region.OnDrag(d);
  EXPECT_EQ(s.rig->orbitResetTimer, 0.0f);
}

TEST(DragRegion, SearchFindsOnlyTruckCams) {
  RigScene<Orlo_Camera2> s;
  Orlo_MobileUIDrag2& region = s.w.CreateObject("Drag").AddComponent<Orlo_MobileUIDrag2>();
  // About 2.17 s, just past the search.
  s.Frames(130);
  EXPECT_EQ(region.orlocamera.get(), nullptr);
}

}  // namespace
}  // namespace hh::test
