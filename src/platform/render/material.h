#pragma once
// A material: a shader name plus named colour, float and texture properties. Materials are shared
// (std::shared_ptr<Material>): painting one repaints every renderer that shows it. A property never set
// reads the shader's default; a name the shader does not declare reads transparent black, 0 or null.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/asset_field.h"
#include "platform/render/texture.h"

namespace hh {

namespace shaders {
inline constexpr std::string_view kStandard = "Standard";
inline constexpr std::string_view kUnlit = "Unlit";
inline constexpr std::string_view kTransparent = "Transparent";
inline constexpr std::string_view kParticles = "Particles";
inline constexpr std::string_view kProjector = "Projector";
inline constexpr std::string_view kGlass = "Glass";
// True for the shaders the renderer knows; others draw as "Standard".
bool IsKnown(std::string_view shader);
}  // namespace shaders

class Material {
 public:
  explicit Material(std::string shader = std::string(shaders::kStandard), std::string name = {});
  // A copy starts with the same shader and property values and is then independent.
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  std::string name;

  const std::string& shader() const { return shader_; }
  // Keeps the values set so far; defaults follow the new shader.
  void SetShader(std::string shader);

  // Declared by the shader or set on this material.
  bool HasProperty(std::string_view property) const;

  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  void SetTexture(std::string_view property, TexturePtr value);
  TexturePtr GetTexture(std::string_view property) const;

  // "_Color" and "_MainTex", the properties most code touches.
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr value) { SetTexture("_MainTex", std::move(value)); }

  // Drawn after opaque geometry, sorted back to front (Transparent, Particles, Glass, Projector).
  bool transparent() const;
  // Bumped on every change so a renderer re-sends uniforms only when needed.
  uint64_t version() const { return version_; }

  // Values set on this material, in the order first set (the renderer binds them by name).
  const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
  const std::vector<std::pair<std::string, TexturePtr>>& textures() const { return textures_; }

 private:
  std::string shader_;
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, TexturePtr>> textures_;
  uint64_t version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string shader = std::string(shaders::kStandard), std::string name = {}) {
  return std::make_shared<Material>(std::move(shader), std::move(name));
}

template <>
struct FieldTraits<MaterialPtr> : AssetFieldTraits<MaterialPtr> {};

}  // namespace hh
