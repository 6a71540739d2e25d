// The shadow map's caster area: the texels a set of world boxes covers in the light's view, with the
// filter's margin, clamped to the map; the map is cleared and drawn only there.
#include <gtest/gtest.h>

#include "platform/render/gl/shadow_map.h"

namespace hh::gl {
namespace {

// A light looking straight down the -Z axis over a 20 m square centred on the origin.
Matrix4x4 LightClip() {
  return Matrix4x4::Orthographic(-10, 10, -10, 10, -50, 50);
}

TEST(CasterArea, NoCastersIsEmpty) {
  const CasterArea area(LightClip(), 1024);
  EXPECT_TRUE(area.rect().empty());
}

TEST(CasterArea, CoversTheBoxesWithAMargin) {
  CasterArea area(LightClip(), 1000);  // 2 cm texels
  area.Add({{-1, -1, -1}, {1, 1, 1}});
  area.Add({{4, 2, 0}, {5, 3, 1}});
  const TexelRect r = area.rect();
  // x from -1 m (texel 450) to 5 m (750), y from -1 m (450) to 3 m (650), two texels round.
  EXPECT_EQ(r.x0, 448);
  EXPECT_EQ(r.x1, 752);
  EXPECT_EQ(r.y0, 448);
  EXPECT_EQ(r.y1, 652);
}

TEST(CasterArea, ClampsToTheMap) {
  CasterArea area(LightClip(), 512);
  area.Add({{-30, 5, 0}, {-8, 40, 1}});  // reaches past the left and top edges
  const TexelRect r = area.rect();
  EXPECT_EQ(r.x0, 0);
  EXPECT_EQ(r.y1, 512);
  EXPECT_GT(r.x1, 0);
  EXPECT_LT(r.y0, 512);
  EXPECT_FALSE(r.empty());
}

}  // namespace
}  // namespace hh::gl
