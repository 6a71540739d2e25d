/*
 * Makes GL names and deletes them again, with the kind stored beside each name choosing the
 * matching delete call. Shader and program names are wrapped elsewhere, through the constructor.
 */
#include "platform/render/gl/gl_object.h"

namespace hh::gl {

void Object::Reset() {
  if (id_ == 0) return;
  switch (kind_) {
    case Kind::Buffer:
      glDeleteBuffers(1, &id_);
      break;
    case Kind::VertexArray:
      glDeleteVertexArrays(1, &id_);
      break;
    case Kind::Texture:
      glDeleteTextures(1, &id_);
      break;
    case Kind::Framebuffer:
      glDeleteFramebuffers(1, &id_);
      break;
    case Kind::Program:
      glDeleteProgram(id_);
      break;
    case Kind::Shader:
      glDeleteShader(id_);
      break;
  }
  // Zero marks the object as empty, so a repeated Reset, or the destructor after one, returns
  // early.
  id_ = 0;
}

Object MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return {Kind::Buffer, id};
}

Object MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return {Kind::VertexArray, id};
}

Object MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return {Kind::Texture, id};
}

Object MakeFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return {Kind::Framebuffer, id};
}

}  // namespace hh::gl
