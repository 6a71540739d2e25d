/*
 * Generates small textures in memory and checks them by size, by single pixels and by whole-buffer
 * comparison. Most tests make one image, then read chosen pixels through the helpers below, either
 * by pixel index or by a fraction of the size. Seeded generators are run twice to show that the
 * same seed gives identical bytes and another seed does not.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/art/textures.h"

namespace hh::art {
namespace {

constexpr Color kRed{1, 0, 0}, kBlue{0, 0, 1};

// Compares all four channels, alpha included, and the difference must be strictly below the
// tolerance. The default of 0.02 absorbs the rounding of colours stored as bytes.
bool Near(Color a, Color b, float tol = 0.02f) {
  return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol &&
         std::fabs(a.a - b.a) < tol;
}

// Pixel at texture coordinates (u, v), v down.
Color At(const ImageData& img, float u, float v) {
  // The cast truncates, so 0.58 of 256 is row 148. Both coordinates must stay below 1, because 1
  // would give an index one past the last pixel.
  return PixelAt(img, static_cast<int>(u * img.width), static_cast<int>(v * img.height));
}

TEST(Textures, EveryGeneratorFillsItsSize) {
  // One generator call with the size it must produce; the name only labels failures. The last row
  // asks for size 0 and expects a 1 by 1 image, so a zero size still yields a pixel.
  struct Case {
    const char* name;
    std::function<ImageData()> make;
    int w, h;
  };
  const Case cases[] = {
      {"livery", [] { return MakeLivery(LiveryPattern::Camo, kRed, kBlue, 64); }, 64, 64},
      {"bark", [] { return MakeBark(32); }, 32, 32},
      {"woodEnd", [] { return MakeWoodEnd(48); }, 48, 48},
      {"asphalt", [] { return MakeAsphalt(128); }, 128, 128},
      {"grass", [] { return MakeGrass(16); }, 16, 16},
      {"dirt", [] { return MakeDirt(16); }, 16, 16},
      {"sky", [] { return MakeSky(2, 64); }, 2, 64},
      {"rain", [] { return MakeRainDrop(8, 32); }, 8, 32},
      {"smoke", [] { return MakeSmokePuff(32); }, 32, 32},
      {"neon", [] { return MakeNeonGlow(32); }, 32, 32},
      {"tooSmall", [] { return MakeGrass(0); }, 1, 1},
  };
  for (const Case& c : cases) {
    const ImageData img = c.make();
    EXPECT_EQ(img.width, c.w) << c.name;
    EXPECT_EQ(img.height, c.h) << c.name;
    // Four bytes per pixel, with no padding between rows.
    EXPECT_EQ(img.rgba.size(), static_cast<size_t>(c.w * c.h * 4)) << c.name;
  }
}

TEST(Textures, LiveriesUseBothColoursWherePatternsSayAndPlainOnlyOne) {
  const ImageData plain = MakeLivery(LiveryPattern::Plain, kRed, kBlue, 32);
  for (int y = 0; y < 32; ++y) {
    // ASSERT ends the test at the first wrong pixel instead of reporting up to 1024 of them.
    for (int x = 0; x < 32; ++x) ASSERT_TRUE(Near(PixelAt(plain, x, y), kRed));
  }
  const ImageData stripes = MakeLivery(LiveryPattern::Stripes, kRed, kBlue, 256);
  EXPECT_TRUE(Near(At(stripes, 0.5f, 0.58f), kBlue));
  EXPECT_TRUE(Near(At(stripes, 0.5f, 0.2f), kRed));
  const ImageData checker = MakeLivery(LiveryPattern::Checker, kRed, kBlue, 240);
  // At 240 pixels these are columns 2 and 12 of row 124, which must fall in different squares. A
  // change to the size or the square count can put both in one square.
  EXPECT_FALSE(Near(At(checker, 0.01f, 0.52f), At(checker, 0.05f, 0.52f)))
      << "neighbouring squares alternate";
  EXPECT_TRUE(Near(At(checker, 0.5f, 0.1f), kRed));
  const ImageData flames = MakeLivery(LiveryPattern::Flames, kRed, kBlue, 256);
  EXPECT_TRUE(Near(At(flames, 0.95f, 0.6f), kRed)) << "flames stay at the front";
  EXPECT_FALSE(Near(At(flames, 0.02f, 0.6f), kRed));
}

TEST(Textures, CamoMixesBothColoursAndFollowsTheSeed) {
  const ImageData a = MakeLivery(LiveryPattern::Camo, kRed, kBlue, 64, 3);
  int red = 0, blue = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Each match adds 1. A pixel blended from both colours may count for neither, so the two
      // totals need not reach 4096; the limits are 409 red and 204 blue.
      red += Near(PixelAt(a, x, y), kRed);
      blue += Near(PixelAt(a, x, y), kBlue);
    }
  }
  EXPECT_GT(red, 64 * 64 / 10);
  EXPECT_GT(blue, 64 * 64 / 20);
  EXPECT_EQ(a.rgba, MakeLivery(LiveryPattern::Camo, kRed, kBlue, 64, 3).rgba);
  EXPECT_NE(a.rgba, MakeLivery(LiveryPattern::Camo, kRed, kBlue, 64, 4).rgba);
}

TEST(Textures, AsphaltHasEdgeLinesAndADashedCentreLine) {
  const ImageData img = MakeAsphalt(256);
  const Color line{0.92f, 0.92f, 0.88f};
  // The fractions pick columns 11 and 244 of 256, near either edge.
  EXPECT_TRUE(Near(At(img, 0.043f, 0.5f), line));
  EXPECT_TRUE(Near(At(img, 0.957f, 0.5f), line));
  EXPECT_TRUE(Near(At(img, 0.5f, 0.1f), line)) << "dash";
  // Rows 25 and 204 of the centre column separate a painted dash from bare surface; moving the
  // dash pattern means moving both samples.
  EXPECT_LT(At(img, 0.5f, 0.8f).r, 0.4f) << "gap";
  EXPECT_LT(At(img, 0.25f, 0.5f).r, 0.4f) << "lane surface is dark";
}

TEST(Textures, SpritesFadeOutAtTheirEdges) {
  const ImageData smoke = MakeSmokePuff(64);
  EXPECT_GT(PixelAt(smoke, 32, 32).a, 0.5f);
  EXPECT_EQ(PixelAt(smoke, 0, 0).a, 0.0f);
  const ImageData rain = MakeRainDrop(8, 32);
  EXPECT_GT(PixelAt(rain, 4, 16).a, 0.5f);
  EXPECT_LT(PixelAt(rain, 4, 0).a, 0.15f);
  EXPECT_LT(PixelAt(rain, 0, 16).a, PixelAt(rain, 4, 16).a);
  const Color cyan{0.2f, 0.9f, 1.0f};
  const ImageData neon = MakeNeonGlow(64, cyan);
  EXPECT_GT(PixelAt(neon, 32, 32).r, 0.9f) << "white-hot centre";
  EXPECT_EQ(PixelAt(neon, 0, 0).a, 0.0f);
  // This pixel lies 20 rows above the centre, outside the white core, where cyan's blue of 1.0
  // should outweigh its red of 0.2.
  const Color mid = PixelAt(neon, 32, 12);
  EXPECT_GT(mid.b, mid.r) << "the glow takes the neon colour";
}

TEST(Textures, SkyRunsFromZenithAtTheTopToHorizonAtTheBottom) {
  const Color zenith{0.1f, 0.2f, 0.8f}, horizon{0.9f, 0.9f, 0.9f};
  const ImageData sky = MakeSky(4, 128, zenith, horizon);
  EXPECT_TRUE(Near(PixelAt(sky, 0, 0), zenith));
  EXPECT_TRUE(Near(PixelAt(sky, 3, 127), horizon, 0.05f));
  // Red climbs from 0.1 to 0.9 here, so no row may be darker in red than the one above it.
  for (int y = 1; y < 128; ++y) EXPECT_GE(PixelAt(sky, 0, y).r, PixelAt(sky, 0, y - 1).r);
}

TEST(Textures, WoodEndShowsRingsAndABarkRim) {
  const ImageData img = MakeWoodEnd(128, 2);
  const Color rim = PixelAt(img, 64, 0);
  EXPECT_LT(rim.r, 0.35f);
  float lo = 1, hi = 0;
  // Walks outward from the centre and stops at column 119, short of the edge, so the dark rim
  // cannot supply the contrast by itself.
  for (int x = 64; x < 120; ++x) {
    lo = std::min(lo, PixelAt(img, x, 64).r);
    hi = std::max(hi, PixelAt(img, x, 64).r);
  }
  EXPECT_GT(hi - lo, 0.1f) << "rings alternate light and dark";
  EXPECT_EQ(img.rgba, MakeWoodEnd(128, 2).rgba);
  EXPECT_NE(MakeBark(64, 1).rgba, MakeBark(64, 2).rgba);
}

}  // namespace
}  // namespace hh::art
