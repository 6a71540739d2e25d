// Screen effects on a camera's view: the blur softens an edge, the bloom makes light spill from a
// bright patch onto its dark surroundings; switched off, neither leaves a trace.
#include <gtest/gtest.h>

#include "backend/gl_fixture.h"
#include "platform/render/screen_effect.h"

namespace hh::test {
namespace {

class ScreenEffectRenderTest : public GlTest {
 protected:
  // A white unlit card over the left half of a black view.
  void BuildEdge() {
    cam = &AddCamera({0, 0, -5}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 0, 1);
    cam->orthographic = true;
    cam->orthographicSize = 2;
    AddMesh(MakeMesh(BoxMesh({4, 6, 0.1f})), Colored({1, 1, 1}, "Unlit"), {-2, 0, 0}, "Card");
  }
  ScreenEffect& Effect(ScreenEffectKind kind) {
    ScreenEffect& e = cam->gameObject().AddComponent<ScreenEffect>();
    e.kind = kind;
    return e;
  }
  // Brightness along the middle row, a few pixels either side of the card's edge.
  int Left() const { return At(kWidth / 2 - 3, kHeight / 2).luma(); }
  int Right() const { return At(kWidth / 2 + 3, kHeight / 2).luma(); }
  Camera* cam = nullptr;
};

TEST_F(ScreenEffectRenderTest, BlurSoftensAnEdgeOnlyWhileEnabled) {
  BuildEdge();
  ScreenEffect& blur = Effect(ScreenEffectKind::Blur);
  blur.SetEnabled(false);
  Frame();
  EXPECT_GT(Left(), 240);
  EXPECT_LT(Right(), 15);
  blur.SetEnabled(true);
  Frame();
  Save("blur_edge.png");
  EXPECT_LT(Left(), 235);
  EXPECT_GT(Right(), 20);
  EXPECT_GT(At(10, kHeight / 2).luma(), 200) << "far from the edge the card stays white";
  EXPECT_LT(At(kWidth - 10, kHeight / 2).luma(), 30);
  blur.SetEnabled(false);
  Frame();
  EXPECT_LT(Right(), 15);
}

TEST_F(ScreenEffectRenderTest, BloomSpillsLightOntoTheDarkSide) {
  BuildEdge();
  ScreenEffect& bloom = Effect(ScreenEffectKind::Bloom);
  bloom.strength = 1;
  bloom.threshold = 0.8f;
  Frame();
  Save("bloom_edge.png");
  EXPECT_GT(Right(), 20);
  EXPECT_GT(Left(), 240);  // the bright side stays bright
  bloom.SetEnabled(false);
  Frame();
  EXPECT_LT(Right(), 15);
}

}  // namespace
}  // namespace hh::test
