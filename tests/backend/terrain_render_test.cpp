#include <gtest/gtest.h>

#include <cmath>

#include "backend/gl_fixture.h"
#include "platform/render/terrain.h"

namespace hh::test {
namespace {

constexpr int kSamples = 65;  // one 64-cell chunk, a metre a cell
constexpr float kSide = 64;

// Rolling hills a few metres high, 32 m from crest to crest.
TerrainDataPtr Hills() {
  auto d = std::make_shared<TerrainData>();
  d->name = "Hills";
  d->size = {kSide, 10, kSide};
  d->SetResolution(kSamples);
  for (int z = 0; z < kSamples; ++z)
    for (int x = 0; x < kSamples; ++x) {
      const float wave = std::sin(float(x) * 0.196f) * std::cos(float(z) * 0.196f);
      d->SetHeight(x, z, 0.5f + 0.3f * wave);
    }
  return d;
}

class TerrainRenderTest : public GlTest {
 protected:
  Terrain& AddTerrain() {
    GameObject& o = world->CreateObject("Terrain");
    Terrain& t = o.AddComponent<Terrain>();
    t.terrainData = Hills();
    t.drawTreesAndFoliage = false;
    return t;
  }
  Camera& Look(Vector3 from, Vector3 at) {
    Camera& c = AddCamera(from, at);
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = {1, 0, 1, 1};
    return c;
  }
  // Pixels of the lower half showing the background: holes in the ground.
  int HolesBelowTheMiddle() const {
    int holes = 0;
    for (int y = 0; y < kHeight / 2; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgb p = At(x, y);
        holes += p.r > 200 && p.b > 200 && p.g < 60;
      }
    return holes;
  }
};

// Seen from a low camera at one corner, the far side of the chunk is drawn from its quarters at coarser
// levels (far fewer triangles than the whole chunk at full resolution), and the ground has no holes
// where quarters of different levels meet.
TEST_F(TerrainRenderTest, TheChunkUnderALowCameraIsDrawnInQuartersWithoutHoles) {
  const Terrain& t = AddTerrain();
  const float ground = t.SampleHeight({3, 0, 3});
  Look({3, ground + 2, 3}, {40, ground - 2, 40});
  Frame();
  const RenderStats near = renderer->stats();
  EXPECT_GT(near.drawCalls, 3) << "quarters drawn one by one";
  EXPECT_LT(near.triangles, (kSamples - 1) * (kSamples - 1)) << "half the chunk's full resolution at most";
  EXPECT_EQ(HolesBelowTheMiddle(), 0);
  Save("terrain_low.png");
}

// Far above, the chunk is one draw at a coarse level; the ground fills the view below the horizon.
TEST_F(TerrainRenderTest, AFarViewDrawsTheChunkWhole) {
  AddTerrain();
  const Camera& cam = Look({kSide / 2, 150, -60}, {kSide / 2, 0, kSide / 2});
  Frame();
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_LT(renderer->stats().triangles, (kSamples - 1) * (kSamples - 1) / 4);
  const Rgb middle = AtWorld(cam, {kSide / 2, 5, kSide / 2});
  EXPECT_GT(middle.g, middle.r) << "green ground in the middle of the view";
}

}  // namespace
}  // namespace hh::test
