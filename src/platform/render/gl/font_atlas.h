#pragma once
// Glyphs of the UI fonts baked once at start into one single-channel atlas: regular and bold, each
// at a small and a large size (the nearer one is scaled to the size asked for). Covers ASCII,
// Latin-1, Latin Extended-A (Turkish ı ş ğ İ Ş Ğ) and a few symbols (€ ₺ • … arrows ✓ ★).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hh::gl {

inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Glyph {
  uint32_t codepoint = 0;
  // Quad around the pen position at the baked size, y growing downwards from the baseline.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, v = 0 at the top row
  float advance = 0;
};

struct FontFace {
  float bakedSize = 0;                         // pixel height the glyphs were baked at
  float ascent = 0, descent = 0, lineGap = 0;  // at the baked size; descent is negative
  std::vector<Glyph> glyphs;                   // sorted by codepoint
  // The glyph, '?' when the font lacks it, null when even that is missing.
  const Glyph* Find(uint32_t codepoint) const;
  float lineHeight() const { return ascent - descent + lineGap; }
};

class FontAtlas {
 public:
  // Reads both font files and bakes the atlas. On failure returns false with a reason; a missing
  // bold file falls back to the regular one.
  bool Load(const std::string& regularPath, const std::string& boldPath, std::string& error);
  bool loaded() const { return !pixels_.empty(); }

  // The baked face nearest to pixelSize (never a small one scaled up far).
  const FontFace& Face(bool bold, float pixelSize) const;
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // width x height coverage, row 0 on top
  // A fully covered texel (for solid shapes drawn from the atlas).
  float whiteU() const { return whiteU_; }
  float whiteV() const { return whiteV_; }

 private:
  static constexpr int kSizes = 2;
  FontFace faces_[2][kSizes];  // [bold][size]
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  float whiteU_ = 0, whiteV_ = 0;
};

// Next code point of UTF-8 text at byte i (advanced past it); malformed bytes read as U+FFFD.
uint32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace hh::gl
