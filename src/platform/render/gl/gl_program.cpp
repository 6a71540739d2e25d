/*
 * Turns a vertex and a fragment shader body into a linked program. Each body gets a generated
 * header with the version line and default precisions, is compiled, and the pair is linked; then
 * the uniform locations are stored in a table indexed by U. The first step that fails ends the
 * build with its log in the error string.
 */
#include "platform/render/gl/gl_program.h"

#include <cstring>
#include <vector>

namespace hh::gl {

namespace {

// Indexed by U, so the order must match the enum: U::Fog has value 12 and "uFog" is entry 12. A
// missing name would still compile, leaving a null pointer at the end of the array.
constexpr std::array<const char*, size_t(U::Count)> kUniformNames = {
    "uViewProj",     "uShadowMatrix",   "uNormalBias",   "uCameraPos",   "uCameraRight",  "uCameraUp",
    "uSunDir",       "uSunColor",       "uAmbient",      "uSkyColor",    "uHorizonColor", "uFogColor",
    "uFog",          "uFogLinear",      "uShadowParams", "uShadowMap",   "uColor",        "uEmission",
    "uSurface",      "uMainTex",        "uHasTex",       "uInvViewProj", "uProjector",    "uProjectorPos",
    "uProjectorDir", "uProjectorRange", "uFalloffTex",   "uStretch",     "uScreen",       "uAtlas",
    "uSprite",       "uCorners"};

std::string Prelude(std::string_view version) {
  std::string s = "#version ";
  s += version;
  s += "\n";
  // ES needs default precisions; desktop GLSL accepts and ignores them.
  s += "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
  return s;
}

bool Compile(GLenum type, std::string_view version, std::string_view body, Object& out, std::string& error) {
  const std::string prelude = Prelude(version);
  const char* parts[2] = {prelude.c_str(), body.data()};
  // Explicit lengths are passed because a string_view need not end in a zero byte.
  const GLint lengths[2] = {GLint(prelude.size()), GLint(body.size())};
  GLuint id = glCreateShader(type);
  // Ownership is taken before compiling, so the shader is deleted on the failure path too.
  out = Object(Kind::Shader, id);
  glShaderSource(id, 2, parts, lengths);
  glCompileShader(id);
  GLint ok = 0;
  glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
  if (ok) return true;
  GLint len = 0;
  glGetShaderiv(id, GL_INFO_LOG_LENGTH, &len);
  // At least one zeroed char, so log.data() is a valid empty string even when the driver reports
  // no log.
  std::vector<char> log(size_t(std::max(len, 1)));
  glGetShaderInfoLog(id, GLsizei(log.size()), nullptr, log.data());
  error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
  return false;
}

}  // namespace

bool Program::Build(std::string_view glslVersion, std::string_view vertex, std::string_view fragment,
                    std::string& error) {
  // Both shaders are deleted on return; GL keeps an attached shader alive until its program goes.
  Object vs, fs;
  if (!Compile(GL_VERTEX_SHADER, glslVersion, vertex, vs, error)) return false;
  if (!Compile(GL_FRAGMENT_SHADER, glslVersion, fragment, fs, error)) return false;
  GLuint id = glCreateProgram();
  // Any program built earlier is deleted here, whereas a compile error above returns with it
  // untouched.
  program_ = Object(Kind::Program, id);
  glAttachShader(id, vs.id());
  glAttachShader(id, fs.id());
  glLinkProgram(id);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(std::max(len, 1)));
    glGetProgramInfoLog(id, GLsizei(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
    // Empties the object so that valid() reports false after a failed link.
    program_.Reset();
    return false;
  }
  for (size_t i = 0; i < locs_.size(); ++i) locs_[i] = glGetUniformLocation(id, kUniformNames[i]);
  return true;
}

std::string_view GlslVersionOfCurrentContext() {
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return v && std::strstr(v, "OpenGL ES") ? "300 es" : "330 core";
}

}  // namespace hh::gl
