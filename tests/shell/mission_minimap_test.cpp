// The mission's minimap on the real mission scene: its own camera and layer, following the truck.
#include <gtest/gtest.h>

#include <vector>

#include "content/mission/mission_minimap.h"
#include "content/mission/mission_scene.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "shell/ai_control.h"
#include "shell/mini_map.h"
#include "shell/sound_manager.h"

namespace hh::test {
namespace {

// Builds the real mission scene anew for each test, so a truck turned or a button pressed in one
// does not carry over to the next.
class MissionMinimapTest : public ::testing::Test {
 protected:
  MissionMinimapTest() : world(WorldOptions{.echoLog = false, .captureLog = true}) {
    world.SetBuildList({{"Mission", content::BuildMission}});
    world.LoadSceneNow(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  // The path must exist and carry a Camera, as neither pointer is checked before use.
  Camera& MapCamera() { return *world.FindByPath("Minimap/MiniMapCamera")->GetComponent<Camera>(); }
  World world;
};

// A layer is a bit position in a camera's culling mask: layer 3, for example, would be the mask
// value 8.
constexpr int kMapBit = 1 << content::kMinimapLayer;

TEST_F(MissionMinimapTest, TheMapCameraFollowsThePlayersTruckFromAbove) {
  GameObject* truck = world.FindWithTag("Vehicle");
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(AIControl::statics(world).CurrentVehicle.get(), truck);
  // Turns the truck off its starting axis, so the checks below run with a heading of 40 degrees.
  truck->transform().SetEulerAngles({0, 40, 0});
  // The camera and the arrow are read only after these frames, which give them time to catch up
  // with the truck.
  Frames(2);
  const Vector3 t = truck->transform().position();
  const Transform& camera = MapCamera().transform();
  const Transform& plane = world.FindByPath("Minimap/MapPlane")->transform();
  EXPECT_NEAR(camera.position().x, t.x, 1e-3);
  EXPECT_NEAR(camera.position().z, t.z, 1e-3);
  // Height is measured from the map plane, not from the truck, since the plane lies far below the
  // world.
  EXPECT_NEAR(camera.position().y, plane.position().y + MiniMap::kHeightAbovePlane, 1e-3);
  // A forward vector with y at -1 points straight down.
  EXPECT_NEAR(camera.forward().y, -1, 1e-4);
  EXPECT_LT(plane.position().y, -100) << "well below the world";
  const Transform& arrow = world.FindByPath("Minimap/TruckArrow")->transform();
  EXPECT_NEAR(arrow.position().x, t.x, 1e-3);
  EXPECT_NEAR(arrow.position().z, t.z, 1e-3);
}

TEST_F(MissionMinimapTest, OnlyTheMapCameraSeesTheMapLayerAndItSeesNothingElse) {
  Camera& map = MapCamera();
  // Compares the whole mask, not just the bit, so one more visible layer would fail here.
  EXPECT_EQ(map.cullingMask, kMapBit);
  EXPECT_TRUE(map.orthographic);
  EXPECT_GT(map.depth, 0);
  EXPECT_LT(map.rect.x, 0.1f) << "left edge";
  EXPECT_GT(map.rect.y + map.rect.height, 0.85f) << "near the top, under the fuel gauge";
  EXPECT_LT(map.rect.y + map.rect.height, 0.95f);
  std::vector<Camera*> cameras;
  world.FindObjectsOfType(cameras, true);
  for (Camera* c : cameras) {
    // The map camera is left out because it is the one that must have the bit set.
    if (c != &map) {
      EXPECT_EQ(c->cullingMask & kMapBit, 0) << world.PathOf(c->gameObject());
    }
  }
  std::vector<MeshRenderer*> onMap;
  std::vector<MeshRenderer*> all;
  world.FindObjectsOfType(all, true);
  for (MeshRenderer* r : all)
    if (r->gameObject().layer() == content::kMinimapLayer) onMap.push_back(r);
  // Keeps the map cheap: a fifth renderer on its layer fails the test.
  EXPECT_LE(onMap.size(), 4u) << "a handful of draw calls";
  for (MeshRenderer* r : onMap) EXPECT_FALSE(r->castShadows());
}

TEST_F(MissionMinimapTest, HudButtonsClickThroughTheSceneSoundManager) {
  SoundManager* sounds = world.FindObjectOfType<SoundManager>(true);
  ASSERT_NE(sounds, nullptr);
  Frames(1);
  world.FindByPath("Canvas/ControlPanel/CameraButton")->GetComponent<ui::Button>()->Press();
  world.FindByPath("Canvas/ControlPanel/PauseButton")->GetComponent<ui::Button>()->Press();
  // The exact count catches both a silent button and one wired to the sound twice.
  EXPECT_EQ(sounds->audioSource->oneShotCount(), 2)
      << "the driving HUD's button and the pause button, once each";
}

}  // namespace
}  // namespace hh::test
