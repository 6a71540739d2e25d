#pragma once
// Draws every visible UI graphic over the frame in one vertex stream: rounded rectangles and fills
// shaped in the fragment shader, sprites, glyphs from the font atlas, soft shadows under buttons and
// handles, check marks, and the caret of a focused input field. Draw calls break only where the
// sprite texture changes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/frame.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gpu_cache.h"
#include "platform/render/gl/text_layout.h"
#include "platform/ui/draw_list.h"

namespace hh {
class World;
}

namespace hh::gl {

using SpriteLookup = std::function<const Texture*(std::string_view name)>;

struct UiVertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
  float lx, ly;  // from the rectangle's centre, unrotated
  float hw, hh, radius, soft;
  float mode, amount, origin, clockwise;
};

class UiPass {
 public:
  bool Init(std::string_view glslVersion, const FontAtlas& atlas, std::string& error);
  void Release();
  void Draw(World& world, int screenWidth, int screenHeight, const FontAtlas& atlas,
            const SpriteLookup& sprites, GpuCache& cache, RenderStats& stats);

 private:
  struct Shape {
    float radius = 0;
    float soft = 1;
    float mode = 0, amount = 1, origin = 0, clockwise = 1;
  };
  struct Batch {
    GLuint sprite;
    int first, count;
  };
  struct FitEntry {
    std::string text;
    float width = -1, height = -1, minSize = 0, maxSize = 0;
    bool bold = false;
    float size = 0;
  };

  void DrawImage(const ui::UiDrawItem& item, const Texture* sprite, GLuint spriteId, const FontAtlas& atlas,
                 double time);
  void DrawText(const ui::UiDrawItem& item, const FontAtlas& atlas, double time);
  void DrawGlyphCentered(const ui::UiDrawItem& item, uint32_t codepoint, const FontAtlas& atlas);
  void EmitQuad(const Vector2 (&corners)[4], Vector2 half, const float (&uv)[4], Color color, const Shape& s,
                GLuint sprite);
  // The same with the corners' places in the shape (its centre at 0, its corners at +-half).
  void EmitQuad(const Vector2 (&corners)[4], const Vector2 (&local)[4], Vector2 half, const float (&uv)[4],
                Color color, const Shape& s, GLuint sprite);
  // A shape over `r` drawn only outside `covered` (what an opaque widget on top hides), in strips.
  void EmitRectAround(const ui::Rect& r, const ui::Rect& covered, Color color, const Shape& s);
  void EmitRect(const ui::Rect& r, Color color, const Shape& s, GLuint sprite, const float (&uv)[4]);
  void EmitRect(const ui::Rect& r, Color color, const Shape& s, GLuint sprite = 0);
  void EmitGlyphs(const ui::UiDrawItem& item, Color color);
  float FitSize(const ui::UiDrawItem& item, const TextBlock& block, const FontAtlas& atlas);

  Program program_;
  Object vao_, vbo_, atlasTexture_;
  std::vector<ui::UiDrawItem> items_;
  std::vector<UiVertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<PlacedGlyph> glyphs_;
  TextLayout layout_;
  std::unordered_map<const void*, FitEntry> fits_;
  Vector2 screen_;
};

}  // namespace hh::gl
