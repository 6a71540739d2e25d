/*
 * Turns the world's UI items into triangles on the CPU, then uploads and draws them together. Init
 * must succeed before Draw, as it makes the program, vertex layout and atlas texture. Draw sends
 * each item to DrawImage or DrawText, and both end in EmitQuad, which appends to vertices_ and
 * batches_. Emission order is paint order, since depth testing is off, so a shadow has to be
 * emitted before its widget and a caret after its text.
 */
#include "platform/render/gl/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/gl/shader_sources.h"
#include "platform/render/gl/ui_look.h"
#include "platform/ui/input_field.h"

namespace hh::gl {

namespace {

// The mode packs several choices into one float: 0 is a plain shape, fill method + 1 a partial
// fill, 10 more means a sprite is sampled, and 20 is a glyph. Fill method 2 with a sprite gives 2
// + 1 + 10 = 13. Fill modes must stay below 10 for the ranges not to overlap.
constexpr float kModeGlyph = 20;
constexpr float kModeTextured = 10;
constexpr uint32_t kCheckMark = 0x2714;
constexpr double kCaretBlink = 0.53;  // seconds on, then as long off

// Clamping comes first because a value above 1 would wrap in eight bits. An input of 0.5 becomes
// 127.5 and rounds to 128.
uint8_t Byte(float v) {
  return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Takes the cosine and sine ready made so a whole text can share one pair.
Vector2 Rotate(Vector2 p, Vector2 pivot, float c, float s) {
  const Vector2 d = p - pivot;
  return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

// Keeps 35% of each channel's distance from the luminance. Pure red has luminance 0.3, so it
// becomes 0.545, 0.195, 0.195; alpha is unchanged.
Color Greyed(Color c) {
  const float l = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  return {l + (c.r - l) * 0.35f, l + (c.g - l) * 0.35f, l + (c.b - l) * 0.35f, c.a};
}

// Shrinks one side and centres the result: 200 x 100 at aspect 1 becomes 100 x 100, moved right by
// 50. Empty rectangles and non-positive aspects come back unchanged, which also avoids dividing by
// zero.
ui::Rect Fit(const ui::Rect& r, float aspect) {
  if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  const float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

}  // namespace

// Needs a current GL context. A failed program build returns before the other GL objects are made.
bool UiPass::Init(std::string_view glsl, const FontAtlas& atlas, std::string& error) {
  if (!program_.Build(glsl, glsl::UiVertex(), glsl::UiFragment(), error)) return false;
  vao_ = MakeVertexArray();
  vbo_ = MakeBuffer();
  glBindVertexArray(vao_.id());
  // glVertexAttribPointer records the buffer bound at the time of the call, so vbo_ must be bound
  // before the attributes are described.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  const auto stride = GLsizei(sizeof(UiVertex));
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, lx)));
  glEnableVertexAttribArray(4);
  // Reads hw, hh, radius and soft as four consecutive floats, so their order in UiVertex is part
  // of the shader interface; the same holds for the four starting at mode.
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, hw)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, mode)));
  glBindVertexArray(0);
  atlasTexture_ = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, atlasTexture_.id());
  // Atlas rows are packed one byte per pixel. The default alignment of 4 would skew the image
  // whenever the width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.pixels().data());
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, without which the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void UiPass::Release() {
  program_.Release();
  vao_.Reset();
  vbo_.Reset();
  atlasTexture_.Reset();
}

void UiPass::EmitQuad(const Vector2 (&c)[4], Vector2 half, const float (&uv)[4], Color color, const Shape& s,
                      GLuint sprite) {
  const Vector2 local[4] = {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
  EmitQuad(c, local, half, uv, color, s, sprite);
}

void UiPass::EmitQuad(const Vector2 (&c)[4], const Vector2 (&local)[4], Vector2 half, const float (&uv)[4],
                      Color color, const Shape& s, GLuint sprite) {
  // Sprite 0 fits into any batch, and a batch that still has sprite 0 takes on the first real one.
  // Quads with sprites 0, 5, 0, 5, 7 therefore make two batches: four quads under 5, then one
  // under 7.
  if (batches_.empty() || (sprite != 0 && batches_.back().sprite != sprite && batches_.back().sprite != 0))
    batches_.push_back({sprite, int(vertices_.size()), 0});
  else if (sprite != 0)
    batches_.back().sprite = sprite;
  // Corners: bottom-left, top-left, top-right, bottom-right; uv = u0, v0 (bottom), u1, v1 (top).
  const float us[4] = {uv[0], uv[0], uv[2], uv[2]};
  const float vs[4] = {uv[1], uv[3], uv[3], uv[1]};
  const uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  // Two triangles share the diagonal from corner 0 to corner 2. There is no index buffer, so six
  // full vertices are stored and the shape values are repeated in each.
  for (int k : {0, 1, 2, 0, 2, 3})
    vertices_.push_back({c[k].x, c[k].y, us[k], vs[k], r, g, b, a, local[k].x, local[k].y, half.x, half.y,
                         s.radius, s.soft, s.mode, s.amount, s.origin, s.clockwise});
  batches_.back().count += 6;
}

void UiPass::EmitRect(const ui::Rect& r, Color color, const Shape& s, GLuint sprite, const float (&uv)[4]) {
  const Vector2 c[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  EmitQuad(c, {r.width * 0.5f, r.height * 0.5f}, uv, color, s, sprite);
}

void UiPass::EmitRect(const ui::Rect& r, Color color, const Shape& s, GLuint sprite) {
  // v is 1 at the bottom and 0 at the top, which puts the first row of the image at the top.
  const float whole[4] = {0, 1, 1, 0};
  EmitRect(r, color, s, sprite, whole);
}

void UiPass::EmitRectAround(const ui::Rect& r, const ui::Rect& covered, Color color, const Shape& s) {
  // Clamping keeps the hole inside r and its far edge no lower than its near edge, so a hole
  // outside r yields empty strips, not negative overlaps. For a 100 x 100 shape with 20 to 80
  // covered, the strips are two of 100 x 20 and two of 20 x 60.
  const float x0 = std::clamp(covered.x, r.x, r.xMax()), x1 = std::clamp(covered.xMax(), x0, r.xMax());
  const float y0 = std::clamp(covered.y, r.y, r.yMax()), y1 = std::clamp(covered.yMax(), y0, r.yMax());
  const Vector2 centre = r.center(), half{r.width * 0.5f, r.height * 0.5f};
  const float whole[4] = {0, 1, 1, 0};
  // Below, above, left and right of the covered part.
  const ui::Rect strips[4] = {{r.x, r.y, r.width, y0 - r.y},
                              {r.x, y1, r.width, r.yMax() - y1},
                              {r.x, y0, x0 - r.x, y1 - y0},
                              {x1, y0, r.xMax() - x1, y1 - y0}};
  for (const ui::Rect& p : strips) {
    if (p.width <= 0 || p.height <= 0) continue;
    const Vector2 c[4] = {{p.x, p.y}, {p.x, p.yMax()}, {p.xMax(), p.yMax()}, {p.xMax(), p.y}};
    Vector2 local[4];
    // Positions are measured from the centre of the whole shape, and the whole half size is passed
    // too. Strip-local values would make each strip look like a rounded shape of its own.
    for (int k = 0; k < 4; ++k) local[k] = c[k] - centre;
    EmitQuad(c, local, half, whole, color, s, 0);
  }
}

// Centres the glyph's visible box in the item, ignoring baseline and advance. If the face has no
// glyph with exactly this codepoint, nothing is drawn.
void UiPass::DrawGlyphCentered(const ui::UiDrawItem& item, uint32_t codepoint, const FontAtlas& atlas) {
  const float size = std::min(item.rect.width, item.rect.height) * 0.9f;
  const FontFace& face = atlas.Face(true, size);
  const Glyph* g = face.Find(codepoint);
  if (!g || g->codepoint != codepoint) return;
  // Glyph boxes are in baked pixels: a face baked at 48 and wanted at 36 is scaled by 0.75.
  const float scale = size / face.bakedSize;
  const float w = (g->x1 - g->x0) * scale, h = (g->y1 - g->y0) * scale;
  const Vector2 centre = item.rect.center();
  const ui::Rect r{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  Shape s;
  s.mode = kModeGlyph;
  const float uv[4] = {g->u0, g->v1, g->u1, g->v0};
  EmitRect(r, item.color, s, 0, uv);
}

void UiPass::DrawImage(const ui::UiDrawItem& item, const Texture* sprite, GLuint spriteId,
                       const FontAtlas& atlas, double) {
  const UiLook look = LookFor(item, screen_);
  // A real sprite takes precedence over the check mark glyph.
  if (look.checkMark && !sprite) return DrawGlyphCentered(item, kCheckMark, atlas);
  Color color = look.disabled ? Greyed(item.color) : item.color;
  Shape s;
  // A sprite normally brings its own outline, so partial rounding is dropped; a full half-side
  // radius is kept. A 40 x 40 sprite with radius 10 gets 0, while radius 20 stays and cuts a
  // circle.
  s.radius = sprite && look.radius < std::min(item.rect.width, item.rect.height) * 0.5f ? 0 : look.radius;
  if (item.imageType == ui::ImageType::Filled) {
    // Returning here leaves out the shadow as well as the empty fill.
    if (item.fillAmount <= 0) return;
    s.mode = float(int(item.fillMethod) + 1);
    s.amount = item.fillAmount;
    s.origin = float(item.fillOrigin);
    s.clockwise = item.fillClockwise ? 1.0f : 0.0f;
  }
  if (sprite) s.mode += kModeTextured;
  const bool rotated = std::fabs(item.rotation) > 0.01f;
  ui::Rect rect = item.rect;
  if (sprite && item.preserveAspect)
    rect = Fit(rect, float(sprite->width()) / float(std::max(1, sprite->height())));
  // The shadow is built from the upright rectangle, so rotated items go without one.
  if (look.shadow && !rotated) {
    // Soft shadow a little below, fading over a dozen pixels.
    const float blur = 10 * item.scale, drop = (3 - look.pressOffset * 0.5f) * item.scale;
    const ui::Rect sr{rect.x - blur * 0.5f, rect.y - drop - blur * 0.5f, rect.width + blur,
                      rect.height + blur};
    Shape sh;
    sh.radius = s.radius + blur * 0.5f;
    sh.soft = blur;
    // An opaque plain button hides the middle of its shadow: only the rim is drawn, round the part
    // inside its rounded corners (and a pixel in from its soft edge).
    const ui::Rect top{rect.x, rect.y - look.pressOffset, rect.width, rect.height};
    // A square corner inset by about 0.293 of the radius touches the arc, so 0.3 stays just inside
    // it. Radius 10 gives 3, plus the extra pixel.
    const float inset = s.radius * 0.3f + 1;
    // Sprites, translucent colours and partial fills can let the shadow show through, so they need
    // the whole of it.
    const bool opaque = !sprite && color.a >= 1 && s.mode == 0;
    if (opaque && top.width > 2 * inset && top.height > 2 * inset)
      EmitRectAround(sr, {top.x + inset, top.y + inset, top.width - 2 * inset, top.height - 2 * inset},
                     {0, 0, 0, 0.28f * color.a}, sh);
    else
      EmitRect(sr, {0, 0, 0, 0.28f * color.a}, sh);
  }
  // Moved only now, because the shadow above is placed from the unpressed rectangle.
  rect.y -= look.pressOffset;
  if (!rotated) return EmitRect(rect, color, s, spriteId);
  Vector2 c[4];
  for (int k = 0; k < 4; ++k) c[k] = item.corners[k] - Vector2{0, look.pressOffset};
  const float uv[4] = {0, 1, 1, 0};
  EmitQuad(c, {item.rect.width * 0.5f, item.rect.height * 0.5f}, uv, color, s, spriteId);
}

// Remembers the best-fit size per graphic so the search is not repeated each frame. The address is
// only the key: the text, box, limits and weight must match too, or the size is worked out again.
float UiPass::FitSize(const ui::UiDrawItem& item, const TextBlock& block, const FontAtlas& atlas) {
  // Bounds the cache. Clearing must come before the reference below is taken, as it would
  // invalidate it.
  if (fits_.size() > 1024) fits_.clear();
  FitEntry& e = fits_[item.graphic];
  if (e.text != item.text || e.width != block.rect.width || e.height != block.rect.height ||
      e.minSize != item.minSize || e.maxSize != item.maxSize || e.bold != block.bold) {
    e.text.assign(item.text);
    e.width = block.rect.width;
    e.height = block.rect.height;
    e.minSize = item.minSize;
    e.maxSize = item.maxSize;
    e.bold = block.bold;
    e.size = layout_.BestFit(atlas, block, item.minSize, item.maxSize);
  }
  return e.size;
}

// Glyphs are laid out upright, then their corners are turned about the item's pivot. The half size
// still comes from the upright box, as the shader works in unrotated coordinates.
void UiPass::EmitGlyphs(const ui::UiDrawItem& item, Color color) {
  const bool rotated = std::fabs(item.rotation) > 0.01f;
  const float c = std::cos(item.rotation * math::kDeg2Rad), s = std::sin(item.rotation * math::kDeg2Rad);
  Shape shape;
  shape.mode = kModeGlyph;
  for (const PlacedGlyph& g : glyphs_) {
    const float uv[4] = {g.u0, g.v0, g.u1, g.v1};
    Vector2 q[4] = {{g.x0, g.y0}, {g.x0, g.y1}, {g.x1, g.y1}, {g.x1, g.y0}};
    if (rotated)
      for (Vector2& p : q) p = Rotate(p, item.pivot, c, s);
    EmitQuad(q, {(g.x1 - g.x0) * 0.5f, (g.y1 - g.y0) * 0.5f}, uv, color, shape, 0);
  }
}

void UiPass::DrawText(const ui::UiDrawItem& item, const FontAtlas& atlas, double time) {
  TextBlock block;
  block.text = item.text;
  block.rect = item.rect;
  block.bold = item.fontStyle == ui::FontStyle::Bold || item.fontStyle == ui::FontStyle::BoldAndItalic;
  block.alignment = item.alignment;
  block.lineSpacing = item.lineSpacing;
  block.size = std::max(1.0f, item.fontSize);
  // FitSize reads the rectangle and weight from the block, so those are filled in first.
  if (item.bestFit) block.size = FitSize(item, block, atlas);
  // A focused input field shows its caret in the text it edits.
  int caret = -1;
  const ui::InputField* field = item.graphic ? item.graphic->GetComponentInParent<ui::InputField>() : nullptr;
  // Only the field's own text component qualifies, so other texts under the field show no caret.
  // The clamp covers a position beyond the text being shown.
  if (field && field->isFocused() && field->textComponent.get() == item.graphic)
    caret = std::clamp(field->caretPosition(), 0, int(item.text.size()));
  // Layout fills the shared glyphs_ list that EmitGlyphs reads next, so no other layout may come
  // between them.
  const TextMetrics m = layout_.Layout(atlas, block, glyphs_, caret);
  EmitGlyphs(item, item.color);
  // One cycle lasts 1.06 seconds: at 0.7 the caret is hidden, at 1.2 the remainder is 0.14 and it
  // shows again.
  if (caret >= 0 && std::fmod(time, 2 * kCaretBlink) < kCaretBlink) {
    const float w = std::max(1.0f, std::round(block.size * 0.08f));
    Shape s;
    EmitRect({std::round(m.caret.x), m.caret.y, w, m.caretHeight}, item.color, s);
  }
}

// Rebuilds the whole stream from the world on each call; with no items or no vertices it returns
// before touching GL drawing state.
void UiPass::Draw(World& world, int screenWidth, int screenHeight, const FontAtlas& atlas,
                  const SpriteLookup& sprites, GpuCache& cache, RenderStats& stats) {
  ui::CollectDrawables(world, items_);
  if (items_.empty()) return;
  screen_ = {float(screenWidth), float(screenHeight)};
  vertices_.clear();
  batches_.clear();
  const double time = world.time.unscaledTime;
  for (const ui::UiDrawItem& item : items_) {
    if (item.kind == ui::GraphicKind::Text) {
      if (atlas.loaded()) DrawText(item, atlas, time);
      continue;
    }
    const Texture* sprite = !item.sprite.empty() && sprites ? sprites(item.sprite) : nullptr;
    const GLuint id = sprite ? cache.Texture(sprite) : 0;
    // If the cache gives no texture, the sprite is passed as null too, so the image becomes a
    // plain shape and not a textured one with nothing to sample.
    DrawImage(item, id ? sprite : nullptr, id, atlas, time);
  }
  if (vertices_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  program_.Use();
  program_.Set(U::Screen, screen_);
  program_.Set(U::Atlas, 0);
  program_.Set(U::Sprite, 1);
  glViewport(0, 0, screenWidth, screenHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha uses a source factor of one so that coverage adds up: half-transparent over opaque gives
  // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_.id());
  glBindVertexArray(vao_.id());
  for (const Batch& b : batches_) {
    // The atlas stays on unit 0 while unit 1 changes per batch. The white texture gives the sprite
    // sampler something valid when a batch has none.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, b.sprite ? b.sprite : cache.WhiteTexture());
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++stats.drawCalls;
    ++stats.uiDrawCalls;
    stats.triangles += b.count / 3;
  }
  // Sets fixed values, not the caller's earlier ones: code that runs next gets depth testing and
  // culling on, and blending off.
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

}  // namespace hh::gl
