#pragma once
// Generated textures, RGBA8, row 0 at the top, deterministic from their seed. Sizes must be >= 1
// (smaller values are raised to 1).
#include <array>
#include <cstdint>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace hh::art {

enum class LiveryPattern { Plain, Stripes, Flames, Checker, Camo };
inline constexpr std::array<LiveryPattern, 5> kLiveryPatterns = {LiveryPattern::Plain, LiveryPattern::Stripes,
                                                                 LiveryPattern::Flames,
                                                                 LiveryPattern::Checker, LiveryPattern::Camo};

// Body paint overlay: `base` everywhere, `accent` in the pattern. Horizontal features run along u,
// which the truck sides map to their length.
ImageData MakeLivery(LiveryPattern pattern, Color base, Color accent, int size = 256, uint32_t seed = 1);

ImageData MakeBark(int size = 128, uint32_t seed = 1);     // vertical furrows, tiles in u
ImageData MakeWoodEnd(int size = 128, uint32_t seed = 1);  // growth rings around the centre
// Asphalt with white edge lines and a dashed centre line; u across the road, v along it.
ImageData MakeAsphalt(int size = 256, uint32_t seed = 1);
ImageData MakeGrass(int size = 128, uint32_t seed = 1);
ImageData MakeDirt(int size = 128, uint32_t seed = 1);
ImageData MakeSky(int width = 4, int height = 256, Color zenith = {0.25f, 0.45f, 0.85f},
                  Color horizon = {0.8f, 0.88f, 0.95f});
ImageData MakeRainDrop(int width = 8, int height = 32);     // white streak, alpha falls off at the ends
ImageData MakeSmokePuff(int size = 64, uint32_t seed = 1);  // soft round puff, white, alpha only
ImageData MakeNeonGlow(int size = 64, Color color = {0.2f, 0.9f, 1.0f});  // bright centre fading out

// Pixel access for callers and tests.
Color PixelAt(const ImageData& image, int x, int y);

}  // namespace hh::art
