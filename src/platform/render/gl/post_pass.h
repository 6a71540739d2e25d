#pragma once
// Full-screen effects over what a camera has drawn: a blur that softens the whole view (behind a
// message) and a bloom that lets bright parts glow. Both read the camera's pixels back into a texture,
// work at a quarter of the size (cheap on a software rasteriser) and draw the result over the view.
#include <string>
#include <string_view>

#include "platform/render/gl/frame.h"
#include "platform/render/gl/gl_program.h"

namespace hh::gl {

struct PostViewport {
  int x = 0, y = 0, width = 0, height = 0;
};

class PostPass {
 public:
  bool Init(std::string_view glslVersion, std::string& error);
  void Release();

  // `target` is the framebuffer the camera drew into; it is bound again when this returns.
  void Blur(GLuint target, const PostViewport& view, float strength, RenderStats& stats);
  void Bloom(GLuint target, const PostViewport& view, float strength, float threshold, RenderStats& stats);

 private:
  void Grab(GLuint target, const PostViewport& view);
  void Draw(const Program& program, GLuint source, Vector2 step, Color params, RenderStats& stats);
  void BlurQuarter(int passes, RenderStats& stats);
  void Ensure(int width, int height);

  Program copy_, blur_, bright_;
  Object vao_;
  Object scene_;              // the camera's pixels
  Object small_[2], fbo_[2];  // quarter-size ping-pong
  int width_ = 0, height_ = 0, smallWidth_ = 0, smallHeight_ = 0;
};

}  // namespace hh::gl
