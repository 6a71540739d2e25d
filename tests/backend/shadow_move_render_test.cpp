// Shadows of what stays put are drawn once into a kept map and reused; moving casters are drawn every
// frame over a copy of it, and only where they drew or draw: a caster that moves leaves no shadow
// behind. The kept map is drawn again when a caster starts or stops moving, when the camera leaves its
// square, when the sun turns and when a still caster comes or goes.
#include <gtest/gtest.h>

#include "backend/gl_fixture.h"

namespace hh::test {
namespace {

class ShadowMoveTest : public GlTest {
 protected:
  // A grey ground that casts nothing and a red cube standing at x on it.
  void Build() {
    cam = &AddCamera({0, 6, -9}, {0, 0.5f, 0});
    sun = &AddSun({50, 120, 0});
    MeshRenderer& ground =
        AddMesh(MakeMesh(BoxMesh({400, 0.2f, 400})), Colored({0.7f, 0.7f, 0.7f}), {0, -0.1f, 0}, "Ground");
    ground.shadowCastingMode = ShadowCasting::Off;
    cube = &AddCube(0);
  }
  MeshRenderer& AddCube(float x) {
    return AddMesh(MakeMesh(BoxMesh({1, 1, 1})), Colored({0.85f, 0.1f, 0.1f}), {x, 0.5f, 0}, "Cube");
  }
  // Where the shadow of the top centre of a cube standing at x falls on the ground.
  Vector3 ShadowOf(float x) const {
    const Vector3 d = sun->direction();
    return Vector3{x, 1, 0} + d * (1.0f / -d.y) + Vector3{0, 0.001f, 0};
  }
  // Lit ground beside the shadow of a cube at x, on the sun's side.
  int LitLuma(float x = 0) const {
    const Vector3 d = sun->direction();
    return AtWorld(*cam, Vector3{x, 0, 0} + Vector3{-d.x, 0, -d.z}.normalized() * 2.0f + Vector3{0, 0, -2})
        .luma();
  }
  bool Shadowed(float x) const { return AtWorld(*cam, ShadowOf(x)).luma() < LitLuma(x) * 8 / 10; }
  int Kept() const { return renderer->stats().shadowMapsKept; }
  int ShadowCalls() const { return renderer->stats().shadowDrawCalls; }
  // The camera and what it looks at moved along x.
  void MoveCamera(float x) {
    cam->transform().SetPosition({x, 6, -9});
    cam->transform().LookAt(Vector3{x, 0.5f, 0});
  }

  Camera* cam = nullptr;
  Light* sun = nullptr;
  MeshRenderer* cube = nullptr;
};

TEST_F(ShadowMoveTest, StillCastersAreDrawnOnceAndTheirShadowStays) {
  Build();
  Frame();
  EXPECT_EQ(Kept(), 1);
  ASSERT_TRUE(Shadowed(0));
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_EQ(Kept(), 0) << "frame " << i;
    EXPECT_EQ(ShadowCalls(), 0) << "nothing moves, nothing is drawn into the map";
    EXPECT_TRUE(Shadowed(0)) << "frame " << i;
  }
}

TEST_F(ShadowMoveTest, AMovingCasterIsDrawnEachFrameAndRejoinsTheKeptMapWhenItStops) {
  Build();
  Frame();
  cube->transform().SetPosition({2, 0.5f, 0});
  Frame();
  EXPECT_EQ(Kept(), 1) << "the cube left the still casters";
  EXPECT_GT(ShadowCalls(), 0);
  EXPECT_FALSE(Shadowed(0)) << "no shadow left where it stood";
  EXPECT_TRUE(Shadowed(2));
  Frame();
  EXPECT_EQ(Kept(), 0);
  EXPECT_GT(ShadowCalls(), 0) << "still counted as moving: drawn every frame";
  EXPECT_TRUE(Shadowed(2));
  int kept = 0;
  for (int i = 0; i < 150; ++i) {
    Frame();
    kept += Kept();
  }
  EXPECT_EQ(kept, 1) << "drawn into the kept map once after standing still";
  EXPECT_EQ(ShadowCalls(), 0);
  EXPECT_TRUE(Shadowed(2));
  EXPECT_FALSE(Shadowed(0));
}

TEST_F(ShadowMoveTest, CrossingTheSquareDrawsTheKeptMapAgain) {
  Build();
  // A second cube beyond the shadowed reach of the start (80 m at this level).
  AddCube(150);
  Frame();
  MoveCamera(1);  // a metre: inside the same square
  Frame();
  EXPECT_EQ(Kept(), 0);
  EXPECT_TRUE(Shadowed(0));
  MoveCamera(150);
  Frame();
  EXPECT_EQ(Kept(), 1);
  EXPECT_TRUE(Shadowed(150)) << "the far cube's shadow once the camera is there";
}

TEST_F(ShadowMoveTest, ASunTurnOrAStillCasterComingOrGoingDrawsItAgain) {
  Build();
  Frame();
  MeshRenderer& second = AddCube(-3);
  Frame();
  EXPECT_EQ(Kept(), 1) << "a caster came";
  EXPECT_TRUE(Shadowed(-3));
  second.shadowCastingMode = ShadowCasting::Off;
  Frame();
  EXPECT_EQ(Kept(), 1) << "a caster stopped casting";
  EXPECT_FALSE(Shadowed(-3));
  sun->transform().SetRotation(Quaternion::Euler(50.1f, 120, 0));
  Frame();
  EXPECT_EQ(Kept(), 0) << "a tenth of a degree keeps the map";
  sun->transform().SetRotation(Quaternion::Euler(55, 120, 0));
  Frame();
  EXPECT_EQ(Kept(), 1);
  EXPECT_TRUE(Shadowed(0)) << "the shadow where the turned sun throws it";
}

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
