// Screenshots at the window's size and at a multiple of it, drawn again off-screen.
#include <cstdio>
#include <filesystem>

#include "backend/gl_fixture.h"

namespace hh::test {
namespace {

class ScreenshotTest : public GlTest {
 protected:
  // Width and height from the PNG header (big-endian words at bytes 16 and 20).
  static std::pair<int, int> PngSize(const std::string& file) {
    unsigned char h[24] = {};
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return {0, 0};
    const size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    if (n != sizeof h) return {0, 0};
    auto word = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {word(16), word(20)};
  }
  void Scene() {
    Camera& c = AddCamera({0, 0, -10}, {0, 0, 0});
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = Color(0, 0, 0, 1);
    // A bright block in the upper half only.
    AddMesh(MakeMesh(BoxMesh({40, 20, 1})), Colored(Color::white(), "Unlit"), {0, 10, 0});
  }
  std::string Temp(const std::string& name) { return ::testing::TempDir() + "/" + name; }
};

TEST_F(ScreenshotTest, SuperSizeDrawsTheFrameAgainAtThatMultiple) {
  Scene();
  const std::string normal = Temp("shot_1x.png"), larger = Temp("shot_3x.png");
  world->app.CaptureScreenshot(normal, 1);
  world->app.CaptureScreenshot(larger, 3);
  world->Tick(1.0 / 60);
  EXPECT_EQ(FulfilScreenshotRequests(*world, kWidth, kHeight), 2);
  EXPECT_EQ(PngSize(normal), std::make_pair(kWidth, kHeight));
  EXPECT_EQ(PngSize(larger), std::make_pair(kWidth * 3, kHeight * 3));
  // The window's own frame and size are left as they were.
  EXPECT_EQ(world->app.screenWidth, kWidth);
  EXPECT_EQ(world->app.screenHeight, kHeight);
  std::vector<uint8_t> rgba;
  ReadFramebuffer(kWidth, kHeight, rgba);
  EXPECT_GT(rgba[(size_t(5) * kWidth + kWidth / 2) * 4], 200) << "the window still shows the block on top";
  EXPECT_LT(rgba[(size_t(kHeight - 5) * kWidth + kWidth / 2) * 4], 20);
  std::filesystem::remove(normal);
  std::filesystem::remove(larger);
}

}  // namespace
}  // namespace hh::test
