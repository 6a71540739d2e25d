// A work spot's cells: worked where the tool's edge passes held down, nowhere else; the job counted in
// quarters of its done share, the fourth moving the mission on once; worked cells drawn flat in their
// colour, in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "driving/work_gauge.h"
#include "driving/work_spot.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh::test {
namespace {

class WorkSpotTest : public ::testing::Test {
 protected:
  WorkSpotTest() {
    GameObject& patch = world.CreateObject("Patch");
    patch.transform().SetPosition({100, 5, -40});
    spot = &patch.AddComponent<WorkSpot>();
    spot->size = {6, 20};
    spot->cellsAcross = 6;
    spot->cellsAlong = 20;
    spot->toolWidth = 3;
    GameObject& edge = world.CreateObject("Edge");
    tool = &edge.transform();
    spot->tool = Ref<Transform>(tool);
    counter = &world.CreateObject("Job").AddComponent<LogAttechmentNextMisInfo>();
    spot->counter = Ref<LogAttechmentNextMisInfo>(counter);
    Place({0, 2, -20});
    world.Tick(0.02);
  }
  // The edge's middle in the patch's frame, the edge across the patch unless turned.
  void Place(Vector3 local, float yaw = 0) {
    const Transform& patch = spot->transform();
    tool->SetPositionAndRotation(patch.TransformPoint(local),
                                 patch.rotation() * Quaternion::Euler(0, yaw, 0));
  }
  // Moves the edge from a to b in 0.1 m steps, a physics step each.
  void Sweep(Vector3 a, Vector3 b, float yaw = 0) {
    const int steps = std::max(1, int(std::ceil(Vector3::Distance(a, b) / 0.1f)));
    for (int i = 0; i <= steps; ++i) {
      Place(Vector3::Lerp(a, b, float(i) / float(steps)), yaw);
      world.Tick(0.02);
    }
  }
  int WorkedInColumn(int across) const {
    int n = 0;
    for (int along = 0; along < spot->cellsAlong; ++along) n += spot->IsWorked(across, along) ? 1 : 0;
    return n;
  }

  World world{WorldOptions{.echoLog = false, .captureLog = true}};
  WorkSpot* spot = nullptr;
  Transform* tool = nullptr;
  LogAttechmentNextMisInfo* counter = nullptr;
};

TEST_F(WorkSpotTest, TheEdgeHeldDownWorksTheCellsItPassesOverAndNoOthers) {
  // Down the left half: the three left columns worked end to end, the right three untouched.
  Sweep({-1.55f, 0.05f, -12}, {-1.55f, 0.05f, 12});
  for (int across = 0; across < 3; ++across) EXPECT_EQ(WorkedInColumn(across), 20) << across;
  for (int across = 3; across < 6; ++across) EXPECT_EQ(WorkedInColumn(across), 0) << across;
  EXPECT_FLOAT_EQ(spot->progress(), 0.5f);
  EXPECT_FALSE(spot->Working()) << "beyond the patch's end";
  // Standing on the patch with the edge down works the cells under it, and says so.
  Place({1.5f, 0.0f, 0});
  EXPECT_TRUE(spot->Working());
}

struct HeightCase {
  const char* name;
  float height;  // of the edge over the patch's ground
  bool works;
};

class WorkSpotHeight : public WorkSpotTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(WorkSpotHeight, OnlyAnEdgeAtTheGroundWorks) {
  const float h = GetParam().height;
  Sweep({0, h, -5}, {0, h, 5});
  EXPECT_EQ(spot->workedCells() > 0, GetParam().works) << spot->workedCells();
  EXPECT_EQ(counter->count > 0, GetParam().works);
}

INSTANTIATE_TEST_SUITE_P(Heights, WorkSpotHeight,
                         ::testing::Values(HeightCase{"Raised", 0.6f, false},
                                           HeightCase{"JustAbove", 0.2f, false},
                                           HeightCase{"WithinReach", 0.1f, true},
                                           HeightCase{"IntoTheGround", -0.3f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkSpotTest, ATurnedEdgeWorksANarrowerPathAndOutsideThePatchNothing) {
  // Turned along the way it travels, the edge covers one column instead of three.
  Sweep({0.5f, 0, -12}, {0.5f, 0, 12}, 90);
  EXPECT_EQ(WorkedInColumn(3), 20);
  EXPECT_EQ(WorkedInColumn(2) + WorkedInColumn(4), 0);
  const int before = spot->workedCells();
  Sweep({5, 0, -12}, {5, 0, 12});  // beside the patch, the edge's inner end 0.5 m off it
  EXPECT_EQ(spot->workedCells(), before);
}

TEST_F(WorkSpotTest, EachQuarterOfTheDoneShareCountsOnceAndTheFourthMovesTheMissionOn) {
  // 120 cells, done at 90 %: quarters at 27, 54, 81 and 108 cells; one column pass is 20 cells.
  const int counts[] = {0, 1, 2, 2, 3, 4};
  for (int across = 0; across < 6; ++across) {
    const float x = -2.5f + float(across);
    spot->toolWidth = 0.9f;  // one column at a time
    Sweep({x, 0, -12}, {x, 0, 12});
    EXPECT_EQ(counter->count, counts[across]) << "after column " << across;
    EXPECT_EQ(counter->isDOne, counts[across] == 4);
    EXPECT_EQ(spot->finished(), counts[across] == 4);
  }
  EXPECT_EQ(spot->workedCells(), 120) << "cells still worked after the job is done";
  EXPECT_EQ(counter->count, 4) << "nothing counts past the fourth quarter";
}

TEST_F(WorkSpotTest, AWorkedCellIsDrawnFlatInItsColourInPlace) {
  MeshData data;
  for (int cell = 0; cell < spot->cellCount(); ++cell)
    for (int corner = 0; corner < 4; ++corner)
      data.vertices.push_back({{float(corner), 0.2f, float(cell)}, {0.3f, 0.9f, 0}, {}, Color::white()});
  MeshFilter& filter = spot->gameObject().AddComponent<MeshFilter>();
  filter.sharedMesh = MakeMesh(data);
  spot->surface = Ref<MeshFilter>(&filter);
  const Vertex* storage = filter.sharedMesh->data().vertices.data();
  const uint64_t version = filter.sharedMesh->version();

  // The edge's middle over cell (3, 10) only: cell index 10 * 6 + 3.
  spot->toolWidth = 0.1f;
  Sweep({0.5f, 0, 0.5f}, {0.5f, 0, 0.5f});
  ASSERT_EQ(spot->workedCells(), 1);
  ASSERT_TRUE(spot->IsWorked(3, 10));
  const auto& v = filter.sharedMesh->data().vertices;
  EXPECT_EQ(v.data(), storage) << "recoloured in place";
  EXPECT_GT(filter.sharedMesh->version(), version) << "the renderer uploads it again";
  for (size_t i = 0; i < v.size(); ++i) {
    const bool worked = i / 4 == 63;
    EXPECT_EQ(v[i].position.y, worked ? spot->workedHeight : 0.2f) << i;
    EXPECT_EQ(v[i].color.r, worked ? spot->workedColor.r : 1.0f) << i;
  }
}

TEST_F(WorkSpotTest, ThePatchFrameFollowsItsObject) {
  // Turned a quarter round, the patch runs along world X: a sweep along world Z crosses it.
  spot->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  const Vector3 centre = spot->transform().position();
  spot->toolWidth = 2.9f;
  for (int i = 0; i <= 100; ++i) {
    tool->SetPositionAndRotation(centre + Vector3{1.5f, 0.05f, -5 + 0.1f * float(i)}, Quaternion::identity());
    world.Tick(0.02);
  }
  // The edge along world X lies along the patch, over its rows 10 to 12, across its whole width.
  EXPECT_EQ(spot->workedCells(), 3 * 6);
}

TEST_F(WorkSpotTest, TheGaugeShowsTheWholePercentAndFillsUpToTheDoneShare) {
  GameObject& hud = world.CreateObject("Gauge");
  WorkGauge& gauge = hud.AddComponent<WorkGauge>();
  ui::Text& text = world.CreateObject("Text", &hud.transform()).AddComponent<ui::Text>();
  ui::Image& bar = world.CreateObject("Bar", &hud.transform()).AddComponent<ui::Image>();
  gauge.spot = Ref<WorkSpot>(spot);
  gauge.text = Ref<ui::Text>(&text);
  gauge.bar = Ref<ui::Image>(&bar);
  gauge.word = "LEVELLED";
  world.Tick(0.02);
  EXPECT_EQ(text.text, "LEVELLED 0 %");
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0);

  spot->toolWidth = 0.9f;
  Sweep({-2.5f, 0, -12}, {-2.5f, 0, 12});  // one column of six: 16.67 %
  EXPECT_EQ(text.text, "LEVELLED 16 %");
  EXPECT_NEAR(bar.fillAmount(), (1 / 6.0f) / 0.9f, 1e-4f);
  EXPECT_EQ(bar.color.r, gauge.workingColor.r);
  for (float x : {-1.5f, -0.5f, 0.5f, 1.5f}) Sweep({x, 0, -12}, {x, 0, 12});
  EXPECT_EQ(text.text, "LEVELLED 83 %");
  Sweep({2.5f, 0, -12}, {2.5f, 0, -2});  // nine cells of the last column: 109 of 120, done at 108
  EXPECT_EQ(text.text, "LEVELLED 90 %");
  EXPECT_FLOAT_EQ(bar.fillAmount(), 1);
  EXPECT_EQ(text.color.g, gauge.doneColor.g);
  EXPECT_EQ(bar.color.g, gauge.doneColor.g);
}

}  // namespace
}  // namespace hh::test
