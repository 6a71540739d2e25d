#pragma once
// A linked shader program with its uniform locations looked up once. Every program is built from the
// same sources on GL 3.3 core and GLES 3.0; only the #version line differs.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/gl/gl_object.h"

namespace hh::gl {

// Every uniform any of our programs declares; a program lacking one reads location -1 (ignored by GL).
enum class U {
  ViewProj,
  ShadowMatrix,
  NormalBias,
  CameraPos,
  CameraRight,
  CameraUp,
  SunDir,
  SunColor,
  Ambient,
  SkyColor,
  HorizonColor,
  FogColor,
  Fog,
  FogLinear,
  ShadowParams,
  ShadowMap,
  Color,
  Emission,
  Surface,
  MainTex,
  HasTex,
  InvViewProj,
  Projector,
  ProjectorPos,
  ProjectorDir,
  ProjectorRange,
  FalloffTex,
  Stretch,
  Screen,
  Atlas,
  Sprite,
  Corners,
  Count
};

class Program {
 public:
  Program() = default;
  // Compiles and links; on failure returns false and fills error with the driver's log.
  bool Build(std::string_view glslVersion, std::string_view vertex, std::string_view fragment,
             std::string& error);
  void Use() const { glUseProgram(program_.id()); }
  bool valid() const { return bool(program_); }
  GLint loc(U u) const { return locs_[size_t(u)]; }

  void Set(U u, float v) const { glUniform1f(loc(u), v); }
  void Set(U u, int v) const { glUniform1i(loc(u), v); }
  void Set(U u, Vector2 v) const { glUniform2f(loc(u), v.x, v.y); }
  void Set(U u, Vector3 v) const { glUniform3f(loc(u), v.x, v.y, v.z); }
  void Set(U u, Color c) const { glUniform4f(loc(u), c.r, c.g, c.b, c.a); }
  void Set3(U u, Color c) const { glUniform3f(loc(u), c.r, c.g, c.b); }
  void Set(U u, float x, float y, float z, float w) const { glUniform4f(loc(u), x, y, z, w); }
  void Set(U u, const Matrix4x4& m) const { glUniformMatrix4fv(loc(u), 1, GL_FALSE, m.m); }
  void Set(U u, const Vector2* v, int count) const { glUniform2fv(loc(u), count, &v->x); }

  void Release() { program_.Reset(); }

 private:
  Object program_;
  std::array<GLint, size_t(U::Count)> locs_{};
};

// "300 es" for an ES context, "330 core" for desktop GL; read from the current context.
std::string_view GlslVersionOfCurrentContext();

}  // namespace hh::gl
