/*
 * Runs each effect as a chain of full-screen passes, all through Draw: the camera's pixels are
 * copied into scene_, reduced into small_[0], blurred there and drawn back over the view. Init has
 * to succeed before Blur or Bloom is called, while the textures are made on first use and follow
 * the view's size. Grab switches off the depth, culling, blend and scissor state for the whole
 * chain. Blur and Bloom turn depth testing, depth writes and culling on at the end, whatever they
 * were before, and leave blending and the scissor test off.
 */
#include "platform/render/gl/post_pass.h"

#include <algorithm>
#include <cmath>

namespace hh::gl {

namespace {

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3): one triangle that covers the whole
// viewport without a vertex buffer, vUv running 0 to 1 across the visible part.
constexpr std::string_view kVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// uColor: rgb tint the result is multiplied by, a its opacity.
constexpr std::string_view kCopy = R"(
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uMainTex, vUv).rgb * uColor.rgb, uColor.a); }
)";

// Nine taps along uStretch (one texel step), Gaussian weights.
constexpr std::string_view kBlur = R"(
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec2 uStretch;
out vec4 fragColor;
void main() {
  const float w[5] = float[5](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
  vec3 sum = texture(uMainTex, vUv).rgb * w[0];
  for (int i = 1; i < 5; ++i) {
    sum += texture(uMainTex, vUv + uStretch * float(i)).rgb * w[i];
    sum += texture(uMainTex, vUv - uStretch * float(i)).rgb * w[i];
  }
  fragColor = vec4(sum, 1.0);
}
)";

// What lies above the threshold (uColor.x), the rest black.
constexpr std::string_view kBright = R"(
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec3 c = texture(uMainTex, vUv).rgb;
  float level = max(c.r, max(c.g, c.b));
  float keep = clamp((level - uColor.x) / max(1.0 - uColor.x, 0.001), 0.0, 1.0);
  fragColor = vec4(c * keep, 1.0);
}
)";

// Clamping keeps blur taps near one edge from fetching the opposite edge. Without mipmaps, the
// default minifying filter would leave the texture incomplete.
void Filtered(GLuint texture, int width, int height) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

bool PostPass::Init(std::string_view glsl, std::string& error) {
  if (!copy_.Build(glsl, kVertex, kCopy, error)) return false;
  if (!blur_.Build(glsl, kVertex, kBlur, error)) return false;
  if (!bright_.Build(glsl, kVertex, kBright, error)) return false;
  // Holds no attributes, but a core profile refuses to draw without a vertex array bound.
  vao_ = MakeVertexArray();
  return true;
}

void PostPass::Release() {
  copy_.Release();
  blur_.Release();
  bright_.Release();
  vao_.Reset();
  scene_.Reset();
  for (int i = 0; i < 2; ++i) {
    small_[i].Reset();
    fbo_[i].Reset();
  }
  width_ = height_ = 0;
}

void PostPass::Ensure(int width, int height) {
  // Storage is reallocated only when the size changes, so views of different sizes taking turns
  // reallocate at every switch.
  if (width == width_ && height == height_ && scene_) return;
  width_ = width;
  height_ = height;
  // A 1280 x 720 view works at 320 x 180; the floor of 1 keeps a view under four pixels from
  // getting an empty texture.
  smallWidth_ = std::max(1, width / 4);
  smallHeight_ = std::max(1, height / 4);
  if (!scene_) scene_ = MakeTexture();
  Filtered(scene_.id(), width, height);
  for (int i = 0; i < 2; ++i) {
    if (!small_[i]) small_[i] = MakeTexture();
    if (!fbo_[i]) fbo_[i] = MakeFramebuffer();
    Filtered(small_[i].id(), smallWidth_, smallHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[i].id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, small_[i].id(), 0);
  }
}

// The camera's pixels into the scene texture, then a quarter-size copy of them in small_[0].
void PostPass::Grab(GLuint target, const PostViewport& view) {
  // Has to precede binding the target, because a reallocation leaves fbo_[1] bound.
  Ensure(view.width, view.height);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glBindTexture(GL_TEXTURE_2D, scene_.id());
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, view.x, view.y, view.width, view.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_.id());
}

// The meaning of params depends on the program: a tint for copy_, the threshold in r for bright_,
// unread by blur_.
void PostPass::Draw(const Program& program, GLuint source, Vector2 step, Color params, RenderStats& stats) {
  program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  program.Set(U::MainTex, 0);
  program.Set(U::Stretch, step);
  program.Set(U::Color, params);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
}

// Blurs small_[0] in place: across into small_[1], then down back into small_[0], `passes` times.
void PostPass::BlurQuarter(int passes, RenderStats& stats) {
  glViewport(0, 0, smallWidth_, smallHeight_);
  // Splitting the blur into two directions costs 9 + 9 taps per pixel instead of 81.
  const Vector2 across{1.0f / float(smallWidth_), 0}, down{0, 1.0f / float(smallHeight_)};
  for (int i = 0; i < passes; ++i) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[1].id());
    Draw(blur_, small_[0].id(), across, Color::white(), stats);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0].id());
    Draw(blur_, small_[1].id(), down, Color::white(), stats);
  }
}

void PostPass::Blur(GLuint target, const PostViewport& view, float strength, RenderStats& stats) {
  if (view.width <= 0 || view.height <= 0) return;
  Grab(target, view);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0].id());
  glViewport(0, 0, smallWidth_, smallHeight_);
  Draw(copy_, scene_.id(), {}, Color::white(), stats);
  // Strength sets the number of passes: 0.5 gives one, 1 gives two, 3 or more gives six, and even
  // 0 still blurs once.
  BlurQuarter(std::clamp(int(std::lround(strength * 2)), 1, 6), stats);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(view.x, view.y, view.width, view.height);
  Draw(copy_, small_[0].id(), {}, Color::white(), stats);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

void PostPass::Bloom(GLuint target, const PostViewport& view, float strength, float threshold,
                     RenderStats& stats) {
  if (view.width <= 0 || view.height <= 0) return;
  Grab(target, view);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0].id());
  glViewport(0, 0, smallWidth_, smallHeight_);
  // With a threshold of 0.8, a pixel whose brightest channel is 0.9 keeps half its colour.
  Draw(bright_, scene_.id(), {}, Color(threshold, 0, 0, 1), stats);
  BlurQuarter(2, stats);
  // The glow added over the view.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(view.x, view.y, view.width, view.height);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  // Strength scales the glow, not its width; a negative value counts as 0, which adds no light.
  const float s = std::max(0.0f, strength);
  Draw(copy_, small_[0].id(), {}, Color(s, s, s, 1), stats);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

}  // namespace hh::gl
