/*
 * Checks that terrain height is interpolated bilinearly between grid samples and scaled by the
 * height in size, and that coverage and tree positions follow the terrain's placement. MakeData
 * supplies a small named grid to the tests that need a placed terrain. The sampling cases are
 * written relative to the terrain's corner, and the test shifts them to where it stands.
 * SampleHeight is measured from the terrain's base, while SampleWorldHeight adds the base's y of
 * 5.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/terrain.h"
#include "render/quiet_world.h"

namespace hh {
namespace {

// 3 x 3 samples over 10 x 10 m, 20 m high:
//   z=0: 0.0 0.5 1.0
//   z=1: 0.0 0.0 0.0
//   z=2: 1.0 1.0 1.0
TerrainDataPtr MakeData() {
  auto d = std::make_shared<TerrainData>();
  d->name = "Hills";
  d->size = {10, 20, 10};
  // Has to come before SetHeights, which accepts only resolution x resolution values, here 3 x 3 =
  // 9.
  d->SetResolution(3);
  EXPECT_TRUE(d->SetHeights({0, 0.5f, 1, 0, 0, 0, 1, 1, 1}));
  return d;
}

struct HeightCase {
  Vector3 world;  // terrain placed at (100, 5, -50)
  float expected;
};

class TerrainSample : public ::testing::TestWithParam<HeightCase> {};

TEST_P(TerrainSample, BilinearBetweenSamples) {
  World w(test::QuietWorld());
  GameObject& o = w.CreateObject("Terrain");
  o.transform().SetPosition({100, 5, -50});
  Terrain& t = o.AddComponent<Terrain>();
  t.terrainData = MakeData();
  const Vector3 p = GetParam().world + Vector3(100, 0, -50);
  EXPECT_NEAR(t.SampleHeight(p), GetParam().expected, 1e-4);
  EXPECT_NEAR(t.SampleWorldHeight(p), GetParam().expected + 5, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Points, TerrainSample,
    ::testing::Values(HeightCase{{0, 0, 0}, 0}, HeightCase{{5, 0, 0}, 10}, HeightCase{{10, 0, 0}, 20},
                      HeightCase{{2.5f, 0, 0}, 5},        // along x on row 0
                      HeightCase{{7.5f, 0, 2.5f}, 7.5f},  // row 0 gives 0.75, row 1 gives 0: 0.375 x 20
                      HeightCase{{5, 0, 7.5f}, 10},       // halfway between row 1 (0) and row 2 (1)
                      HeightCase{{2.5f, 0, 2.5f}, 2.5f},  // 0.25 and 0 averaged: 0.125 x 20
                      HeightCase{{-20, 0, -20}, 0},       // clamped to the corner
                      HeightCase{{30, 0, 30}, 20}));      // clamped to the far corner

TEST(Terrain, WithoutDataSamplesZero) {
  World w(test::QuietWorld());
  Terrain& t = w.CreateObject("T").AddComponent<Terrain>();
  EXPECT_FLOAT_EQ(t.SampleHeight({1, 2, 3}), 0);
  EXPECT_FALSE(t.Covers({1, 0, 1}));
  EXPECT_EQ(t.treeInstanceCount(), 0);
}

TEST(Terrain, RejectsWrongHeightCountAndClampsResolution) {
  TerrainData d;
  d.SetResolution(4);
  EXPECT_FALSE(d.SetHeights({1, 2, 3}));
  // The refused call leaves the grid at the size set by SetResolution, 4 x 4 = 16.
  EXPECT_EQ(d.heights().size(), 16u);
  d.SetResolution(0);
  // Two samples per side is the smallest grid that still has a cell to interpolate in.
  EXPECT_EQ(d.heightmapResolution(), 2);
}

TEST(Terrain, TreesAndInstancedDrawing) {
  World w(test::QuietWorld());
  GameObject& o = w.CreateObject("T");
  o.transform().SetPosition({10, 0, 10});
  Terrain& t = o.AddComponent<Terrain>();
  t.terrainData = MakeData();
  t.terrainData->treeInstances.push_back({0, {2, 0, 3}, 1, 1.5f, 0});
  EXPECT_EQ(t.treeInstanceCount(), 1);
  // Tree positions are offsets in metres from the terrain's corner, not fractions of its size: 10
  // + 2 and 10 + 3.
  EXPECT_EQ(t.TreeWorldPosition(t.terrainData->treeInstances[0]), Vector3(12, 0, 13));
  // The terrain spans 10 to 20 on both x and z, so 15 is covered and 25 is not.
  EXPECT_TRUE(t.Covers({15, 0, 15}));
  EXPECT_FALSE(t.Covers({25, 0, 15}));
  EXPECT_FALSE(t.drawInstanced);
  // Called by name through the class's method table, so a missing binding fails the test as well
  // as a wrong setter.
  t.GetClass().FindMethod("SetDrawInstanced")->call(t, Arg::Bool(true));
  EXPECT_TRUE(t.drawInstanced);
  EXPECT_EQ(t.GetClass().FindField("terrainData")->get(t, nullptr), "Hills");
}

TEST(Terrain, NormalLeansAwayFromSlope) {
  TerrainData d;
  d.size = {10, 10, 10};
  d.SetResolution(2);
  ASSERT_TRUE(d.SetHeights({0, 1, 0, 1}));  // rises along +X
  // The ground climbs 10 m over 10 m of x, a 45 degree slope, so the normal tilts towards -X and
  // has no z part.
  const Vector3 n = d.GetInterpolatedNormal(0.5f, 0.5f);
  EXPECT_LT(n.x, 0);
  EXPECT_GT(n.y, 0);
  EXPECT_NEAR(n.z, 0, 1e-5);
}

}  // namespace
}  // namespace hh
