#pragma once
// Owning GL names: deleted when the owner goes, so the renderer's caches free themselves.
// They must be released while the context is still current (GlRenderer::ReleaseGpu).
#include <utility>

#include "platform/render/gl/gl.h"

namespace hh::gl {

enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Program, Shader };

class Object {
 public:
  Object() = default;
  Object(Kind kind, GLuint id) : kind_(kind), id_(id) {}
  ~Object() { Reset(); }
  Object(Object&& o) noexcept : kind_(o.kind_), id_(std::exchange(o.id_, 0)) {}
  Object& operator=(Object&& o) noexcept {
    if (this != &o) {
      Reset();
      kind_ = o.kind_;
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void Reset();

 private:
  Kind kind_ = Kind::Buffer;
  GLuint id_ = 0;
};

Object MakeBuffer();
Object MakeVertexArray();
Object MakeTexture();
Object MakeFramebuffer();

}  // namespace hh::gl
