/*
 * Bakes two weights of a font at two sizes into one coverage atlas, and looks glyphs up in it.
 * Load runs one packing context over all four faces, so they share the texture and its space. Text
 * drawing then picks a face by pixel size, decodes UTF-8 into code points and finds each glyph by
 * binary search. The pixels are stored only when every step has worked, so loaded() stays false
 * after a failed first Load.
 */
#include "platform/render/gl/font_atlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace hh::gl {

namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 2048;
// In rising order, one entry per kSizes: Face takes index 0 as the small size.
constexpr float kBakedSizes[] = {22.0f, 64.0f};

// The order here is free, since Bake sorts the glyphs afterwards. The gap from 127 to 159 skips
// control characters.
std::vector<int> Codepoints() {
  std::vector<int> cps;
  for (int c = 32; c <= 126; ++c) cps.push_back(c);
  for (int c = 160; c <= 383; ++c) cps.push_back(c);
  for (int c :
       {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x20BA, 0x2190, 0x2191,
        0x2192, 0x2193, 0x2713, 0x2714, 0x2715, 0x2605, 0x2606, 0x25B2, 0x25B6, 0x25BC, 0x25C0, 0x2122})
    cps.push_back(c);
  return cps;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

bool Bake(stbtt_pack_context& pack, const std::vector<unsigned char>& ttf, float size, FontFace& face,
          const std::vector<int>& cps) {
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return false;
  std::vector<stbtt_packedchar> packed(cps.size());
  stbtt_pack_range range{};
  range.font_size = size;
  range.array_of_unicode_codepoints = const_cast<int*>(cps.data());
  range.num_chars = int(cps.size());
  range.chardata_for_range = packed.data();
  // Small text reads better with horizontal oversampling.
  stbtt_PackSetOversampling(&pack, size < 32 ? 2 : 1, 1);
  // Results land in `packed` in the order of cps, which the loop below relies on. It fails when
  // even one glyph finds no room.
  if (!stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1)) return false;
  const float scale = stbtt_ScaleForPixelHeight(&info, size);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  face.bakedSize = size;
  face.ascent = float(ascent) * scale;
  face.descent = float(descent) * scale;
  face.lineGap = float(gap) * scale;
  face.glyphs.clear();
  for (size_t i = 0; i < cps.size(); ++i) {
    // Index 0 is the font's missing-glyph box. Leaving such glyphs out lets Find fall back to '?'.
    if (stbtt_FindGlyphIndex(&info, cps[i]) == 0 && cps[i] != ' ') continue;
    const stbtt_packedchar& p = packed[i];
    Glyph g;
    g.codepoint = uint32_t(cps[i]);
    g.x0 = p.xoff;
    g.y0 = p.yoff;
    g.x1 = p.xoff2;
    g.y1 = p.yoff2;
    g.u0 = float(p.x0) / kAtlasWidth;
    g.v0 = float(p.y0) / kAtlasHeight;
    g.u1 = float(p.x1) / kAtlasWidth;
    g.v1 = float(p.y1) / kAtlasHeight;
    g.advance = p.xadvance;
    face.glyphs.push_back(g);
  }
  // Find uses a binary search, and cps isn't fully sorted (0x2715 comes before 0x2605).
  std::sort(face.glyphs.begin(), face.glyphs.end(),
            [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
  return true;
}

}  // namespace

// The pointer leads into `glyphs`, so it is valid only until the face is baked again.
const Glyph* FontFace::Find(uint32_t codepoint) const {
  auto lookup = [&](uint32_t cp) -> const Glyph* {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), cp,
                               [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    return it != glyphs.end() && it->codepoint == cp ? &*it : nullptr;
  };
  if (const Glyph* g = lookup(codepoint)) return g;
  return lookup('?');
}

bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath, std::string& error) {
  std::vector<unsigned char> regular, bold;
  if (!ReadFile(regularPath, regular)) {
    error = "cannot read font " + regularPath;
    return false;
  }
  if (!ReadFile(boldPath, bold)) bold = regular;
  std::vector<uint8_t> pixels(size_t(kAtlasWidth) * kAtlasHeight, 0);
  stbtt_pack_context pack;
  // Two pixels of padding keep linear filtering from picking up a neighbouring glyph.
  if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasWidth, kAtlasHeight, 0, 2, nullptr)) {
    error = "cannot start the glyph atlas";
    return false;
  }
  const std::vector<int> cps = Codepoints();
  bool ok = true;
  for (int b = 0; b < 2 && ok; ++b)
    for (int s = 0; s < kSizes && ok; ++s)
      ok = Bake(pack, b ? bold : regular, kBakedSizes[s], faces_[b][s], cps);
  // Called before `ok` is checked, so the packer's working memory is freed on failure too.
  stbtt_PackEnd(&pack);
  if (!ok) {
    error = "glyph atlas full or font unreadable";
    return false;
  }
  // A solid 2x2 block in the bottom-right corner, left free by the packer in practice.
  for (int y = kAtlasHeight - 3; y < kAtlasHeight; ++y)
    for (int x = kAtlasWidth - 3; x < kAtlasWidth; ++x) pixels[size_t(y) * kAtlasWidth + size_t(x)] = 255;
  // Texel 2046 has its centre at 2046.5, and the filled block covers 2045 to 2047, so linear
  // filtering here reads only full coverage.
  whiteU_ = (kAtlasWidth - 1.5f) / kAtlasWidth;
  whiteV_ = (kAtlasHeight - 1.5f) / kAtlasHeight;
  pixels_ = std::move(pixels);
  width_ = kAtlasWidth;
  height_ = kAtlasHeight;
  return true;
}

const FontFace& FontAtlas::Face(bool bold, float pixelSize) const {
  const auto& set = faces_[bold ? 1 : 0];
  // The limit is 22 * 1.35 = 29.7 pixels: 29 enlarges the small face slightly, 30 shrinks the
  // large one.
  return pixelSize <= kBakedSizes[0] * 1.35f ? set[0] : set[1];
}

// Needs i < s.size(), as the first byte is read unchecked.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto b0 = uint8_t(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the payload bits of the lead byte. E2 82 AC has two extra bytes: 0x2, then 0x82, then
  // 0x20AC.
  uint32_t cp = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts on it and a valid character
    // after a cut-off sequence survives.
    if (i >= s.size() || (uint8_t(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (uint8_t(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace hh::gl
