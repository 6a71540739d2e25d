// Guidance in the real mission scene: the target the HUD arrow leads to through a mission's stages,
// and the minimap's markers of each mission, for two missions whose places differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/mission/mission_minimap.h"
#include "content/mission/mission_route.h"
#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/minimap/minimap_view.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/distance_text.h"
#include "shell/guidance_arrow.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/pref_keys.h"
#include "shell/route_guidance.h"

namespace hh::test {
namespace {

constexpr float kZoneReach = 7;  // half the side of a mission's place zone

float Ground(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

bool SameColour(Color a, Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 1e-4f;
}

class MissionGuidance : public ::testing::TestWithParam<int> {
 protected:
  MissionGuidance() : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, GetParam());
    world.LoadSceneNow(1);
    Run(3);
    guidance = world.FindByPath("Guidance")->GetComponent<RouteGuidance>();
    arrow = world.FindByPath("Canvas/ControlPanel/GuidanceArrow")->GetComponent<GuidanceArrow>();
    map = world.FindByPath("Minimap/Items")->GetComponent<MinimapView>();
    counter = world.FindByPath("Trailer/LoadZone")->GetComponent<LogAttechmentNextMisInfo>();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(1.0 / 60);
  }
  Vector3 Zone(const char* name) {
    const std::string path = "Missions/Mission" + std::to_string(GetParam()) + "/" + name;
    GameObject* zone = world.FindByPath(path);
    EXPECT_NE(zone, nullptr) << path;
    return zone ? zone->transform().position() : Vector3{};
  }
  std::string TextOf(const char* path) {
    GameObject* o = world.FindByPath(std::string("Canvas/ControlPanel/GuidanceArrow/Face/") + path);
    ui::Text* t = o ? o->GetComponent<ui::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  void LoadFourLogs() {
    for (int i = 0; i < LogAttechmentNextMisInfo::kFullLoad; ++i) counter->ChangeInfo();
  }
  // Truck and trailer moved together so the trailer's middle stands at `at`.
  void ParkTrailerAt(Vector3 at) {
    Transform& truck = world.FindByPath("Truck")->transform();
    Transform& trailer = world.FindByPath("Trailer")->transform();
    const Vector3 shift{at.x - trailer.position().x, 0, at.z - trailer.position().z};
    truck.SetPosition(truck.position() + shift);
    trailer.SetPosition(trailer.position() + shift);
  }
  // The arrow turns to the side of the screen the target lies on, and says what waits there.
  void ExpectArrowLeadsTo(Vector3 place, const char* word) {
    const Vector3 truck = world.FindWithTag("Vehicle")->transform().position();
    EXPECT_LT(Ground(guidance->target, place), kZoneReach);
    EXPECT_NEAR(guidance->distance, Ground(truck, guidance->target), 0.05f);
    EXPECT_EQ(TextOf("Stage"), word);
    EXPECT_EQ(TextOf("Distance"), DistanceText(guidance->distance));
    const Camera* view = MainCamera(world);
    ASSERT_NE(view, nullptr);
    // It points along the road ahead, or straight at the place when the road's rest is short.
    const std::vector<Vector3> way = content::RoutePathOf(world, GetParam());
    const bool onTheWay =
        std::any_of(way.begin(), way.end(), [&](Vector3 p) { return Ground(p, arrow->aim) < 0.01f; });
    const bool atThePlace = Ground(arrow->aim, guidance->target) < 0.01f;
    EXPECT_TRUE(onTheWay || atThePlace);
    if (!atThePlace) {
      EXPECT_LT(Ground(truck, arrow->aim), GuidanceArrow::kOffRoad + GuidanceArrow::kLookAhead + 1);
    }
    const Vector3 seen = view->WorldToViewportPoint(arrow->aim);
    const Vector3 truckSeen = view->WorldToViewportPoint(truck);
    if (seen.z > 0 && std::fabs(seen.x - truckSeen.x) > 0.05f) {
      EXPECT_EQ(arrow->bearing > 0, seen.x > truckSeen.x) << "bearing " << arrow->bearing;
    }
    const float turn = world.FindByPath("Canvas/ControlPanel/GuidanceArrow/Face/Dial/Pointer")
                           ->transform()
                           .localEulerAngles()
                           .z;
    EXPECT_NEAR(std::remainder(turn + arrow->bearing, 360.0f), 0, 0.01f) << "the pointer turns clockwise";
  }
  // The map shows one place, in its colour, where the mission's zone is.
  void ExpectMapShows(Vector3 place, Color colour) {
    ASSERT_EQ(map->shownCount(), 1);
    const MinimapItem* item = map->ShownItem(0);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(SameColour(item->color, colour));
    EXPECT_LT(Ground(item->transform().position(), place), kZoneReach);
  }

  World world;
  RouteGuidance* guidance = nullptr;
  GuidanceArrow* arrow = nullptr;
  MinimapView* map = nullptr;
  LogAttechmentNextMisInfo* counter = nullptr;
};

TEST_P(MissionGuidance, TheArrowLeadsToTheLoadingPlaceThenTheDeliveryPlaceThenTheFinishZone) {
  ASSERT_NE(guidance, nullptr);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(guidance->stage, GuidanceStage::LoadingPlace);
  ExpectArrowLeadsTo(Zone("LoadingZone"), "LOAD");

  // Three logs change nothing; the fourth sends the truck on.
  for (int i = 0; i < 3; ++i) counter->ChangeInfo();
  Run(2);
  EXPECT_EQ(guidance->stage, GuidanceStage::LoadingPlace);
  counter->ChangeInfo();
  Run(2);
  EXPECT_EQ(guidance->stage, GuidanceStage::DeliveryPlace);
  ExpectArrowLeadsTo(Zone("FinishZone"), "DELIVER");

  ParkTrailerAt(Zone("FinishZone"));
  Run(10);
  EXPECT_EQ(guidance->stage, GuidanceStage::FinishZone);
  EXPECT_EQ(TextOf("Stage"), "PARK");
  EXPECT_LT(Ground(guidance->target, Zone("FinishZone")), 0.01f);
  EXPECT_LT(guidance->distance, 20) << "the truck stands just ahead of its trailer";
}

// At the depot the place lies far over the hills: the arrow leads out along the road instead.
TEST_P(MissionGuidance, AtTheStartTheArrowFollowsTheRoadNotTheStraightLine) {
  ASSERT_NE(arrow, nullptr);
  const Vector3 truck = world.FindWithTag("Vehicle")->transform().position();
  ASSERT_GT(Ground(truck, guidance->target), 200) << "the loading place lies out of sight";
  EXPECT_GT(Ground(arrow->aim, guidance->target), 1) << "aims at the road, not at the place";
  EXPECT_LT(Ground(truck, arrow->aim), Ground(truck, guidance->target));
}

TEST_P(MissionGuidance, TheMinimapDrawsTheMissionsOwnPlacesInTheirColours) {
  ASSERT_NE(map, nullptr);
  // The zoom takes in a place as far as its widest view allows; one farther off is pinned to the edge.
  const Vector3 truck = world.FindWithTag("Vehicle")->transform().position();
  auto beyondTheMap = [&](Vector3 place) {
    return Ground(truck, place) * map->fitMargin > map->maxZoom * 1.05f;
  };
  ExpectMapShows(Zone("LoadingZone"), content::kMinimapLoading);
  EXPECT_EQ(map->IconPinned(0), beyondTheMap(Zone("LoadingZone")))
      << "the zoom fits the way to the loading place";
  LoadFourLogs();
  // Redrawn by the fourth log itself, before the next frame.
  ExpectMapShows(Zone("FinishZone"), content::kMinimapDelivery);
  Run(2);
  ExpectMapShows(Zone("FinishZone"), content::kMinimapDelivery);
  EXPECT_EQ(map->IconPinned(0), beyondTheMap(Zone("FinishZone")));
}

// Mission 0 loads at the forest yard near its depot; mission 1 at the river clearing across town.
INSTANTIATE_TEST_SUITE_P(TwoMissions, MissionGuidance, ::testing::Values(0, 1));

// The map is drawn where its frame lies on the HUD, a square under the fuel gauge, at every screen shape.
TEST_P(MissionGuidance, TheMapFollowsItsFrameOnTheHudAtEveryScreenShape) {
  const Camera& camera = *world.FindByPath("Minimap/MiniMapCamera")->GetComponent<Camera>();
  const auto& frame = *world.FindByPath("Canvas/Gauges/Minimap")->GetComponent<ui::RectTransform>();
  const auto& fuel = *world.FindByPath("Canvas/Gauges/FuelGauge")->GetComponent<ui::RectTransform>();
  const Vector2 screens[] = {{1920, 1080}, {2340, 1080}, {1024, 768}};
  for (const Vector2 screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
    world.app.screenWidth = int(screen.x);
    world.app.screenHeight = int(screen.y);
    Run(1);
    const Rect drawn = camera.pixelRect();
    const ui::Rect wanted = frame.ScreenRect();
    EXPECT_NEAR(drawn.x, wanted.x, 0.5f);
    EXPECT_NEAR(drawn.y, wanted.y, 0.5f);
    EXPECT_NEAR(drawn.width, wanted.width, 0.5f);
    EXPECT_NEAR(drawn.height, drawn.width, 0.5f) << "square";
    const ui::Rect gauge = fuel.ScreenRect();
    EXPECT_LT(drawn.y + drawn.height, gauge.y) << "under the fuel gauge";
    EXPECT_GT(drawn.y + drawn.height, gauge.y - 0.05f * screen.y) << "just under it";
  }
}

TEST(MissionGuidancePlaces, TheTwoMissionsLoadAtDifferentPlaces) {
  Vector3 loading[2];
  for (int m = 0; m < 2; ++m) {
    World world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true});
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, m);
    world.LoadSceneNow(1);
    for (int i = 0; i < 3; ++i) world.Tick(1.0 / 60);
    loading[m] = world.FindByPath("Guidance")->GetComponent<RouteGuidance>()->target;
  }
  EXPECT_GT(Ground(loading[0], loading[1]), 50);
}

}  // namespace
}  // namespace hh::test
