// The shadow map is cleared only where casters drew: a caster that moves leaves no shadow behind, and
// one that leaves the map lets it go back to unshadowed ground.
#include <gtest/gtest.h>

#include "backend/gl_fixture.h"

namespace hh::test {
namespace {

class ShadowMoveTest : public GlTest {
 protected:
  // A red cube on a grey ground that casts nothing itself, so the casters cover a small part of the map.
  void Build() {
    cam = &AddCamera({0, 6, -9}, {0, 0.5f, 0});
    sun = &AddSun({50, 120, 0});
    MeshRenderer& ground =
        AddMesh(MakeMesh(BoxMesh({30, 0.2f, 30})), Colored({0.7f, 0.7f, 0.7f}), {0, -0.1f, 0}, "Ground");
    ground.shadowCastingMode = ShadowCasting::Off;
    cube = &AddMesh(MakeMesh(BoxMesh({1, 1, 1})), Colored({0.85f, 0.1f, 0.1f}), {0, 0.5f, 0}, "Cube");
  }
  // Where the shadow of the top centre of a cube standing at x falls on the ground.
  Vector3 ShadowOf(float x) const {
    const Vector3 d = sun->direction();
    return Vector3{x, 1, 0} + d * (1.0f / -d.y) + Vector3{0, 0.001f, 0};
  }
  int LitLuma() const {
    const Vector3 d = sun->direction();
    return AtWorld(*cam, Vector3{-d.x, 0, -d.z}.normalized() * 2.0f + Vector3{0, 0, -2}).luma();
  }
  Camera* cam = nullptr;
  Light* sun = nullptr;
  MeshRenderer* cube = nullptr;
};

TEST_F(ShadowMoveTest, AMovedCasterLeavesNoShadowBehind) {
  Build();
  Frame();
  const int lit = LitLuma();
  ASSERT_LT(AtWorld(*cam, ShadowOf(0)).luma(), lit * 8 / 10) << "the cube's shadow where it stood first";
  cube->transform().SetPosition({3, 0.5f, 0});
  Frame();
  EXPECT_NEAR(AtWorld(*cam, ShadowOf(0)).luma(), lit, 12) << "the old shadow is gone";
  EXPECT_LT(AtWorld(*cam, ShadowOf(3)).luma(), lit * 8 / 10) << "the shadow follows the cube";
}

TEST_F(ShadowMoveTest, NoCastersLeftClearsTheLastShadow) {
  Build();
  Frame();
  const int lit = LitLuma();
  ASSERT_LT(AtWorld(*cam, ShadowOf(0)).luma(), lit * 8 / 10);
  cube->shadowCastingMode = ShadowCasting::Off;
  Frame();
  EXPECT_NEAR(AtWorld(*cam, ShadowOf(0)).luma(), lit, 12);
}

}  // namespace
}  // namespace hh::test
