/*
 * Stores only the values set on a material and finds the rest in a fixed table of shader
 * declarations. Getters look in the material's own list first, then in the table entry for its
 * current shader, then fall back to a neutral value. Because defaults are looked up at read time
 * and not copied in, changing the shader changes them at once. Setters go through Put and raise
 * the version.
 */
#include "platform/render/material.h"

#include <algorithm>
#include <array>

namespace hh {

namespace {

// What each shader declares, with its defaults. Every shader takes "_Color" (white) and "_MainTex".
struct ShaderTable {
  // These views don't own their text; the entries below use constants and literals, which last as
  // long as the program.
  std::string_view name;
  bool transparent;
  std::vector<std::pair<std::string_view, Color>> colors;
  std::vector<std::pair<std::string_view, float>> floats;
  std::vector<std::string_view> textures;
};

// Built on first use and constant afterwards, so references into it stay valid. Standard must
// remain the first entry, because TableFor falls back to the front.
const std::vector<ShaderTable>& Shaders() {
  static const std::vector<ShaderTable> table = {
      {shaders::kStandard,
       false,
       {{"_Color", Color::white()}, {"_DiffuseColor", Color::white()}, {"_EmissionColor", Color::black()}},
       {{"_Glossiness", 0.5f}, {"_Metallic", 0.0f}, {"_Cutoff", 0.5f}, {"_BumpScale", 1.0f}},
       {"_MainTex", "_BumpMap", "_EmissionMap"}},
      {shaders::kUnlit, false, {{"_Color", Color::white()}}, {{"_Cutoff", 0.5f}}, {"_MainTex"}},
      {shaders::kTransparent,
       true,
       {{"_Color", Color::white()}, {"_EmissionColor", Color::black()}},
       {{"_Glossiness", 0.5f}, {"_Metallic", 0.0f}},
       {"_MainTex"}},
      {shaders::kParticles,
       true,
       {{"_Color", Color::white()}, {"_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f)}},
       {{"_InvFade", 1.0f}},
       {"_MainTex"}},
      {shaders::kProjector,
       true,
       {{"_Color", Color::white()}},
       {{"_Attenuation", 1.0f}},
       {"_ShadowTex", "_FalloffTex"}},
      {shaders::kGlass,
       true,
       {{"_Color", Color::white()}, {"_ReflectColor", Color(1, 1, 1, 0.5f)}},
       {{"_Glossiness", 0.95f}, {"_Metallic", 0.0f}},
       {"_MainTex"}},
  };
  return table;
}

const ShaderTable& TableFor(std::string_view shader) {
  const auto& all = Shaders();
  for (const ShaderTable& t : all)
    if (t.name == shader) return t;
  return all.front();
}

// Serves both the material's lists and the shader tables, whose keys differ in type. A missing key
// gives end().
template <class V>
auto FindIn(V& list, std::string_view key) {
  return std::find_if(list.begin(), list.end(), [key](const auto& p) { return p.first == key; });
}

// Overwrites in place, so a value set again keeps its position. A new key is copied into its own
// string, so the caller's view need not outlive the call.
template <class V, class T>
void Put(V& list, std::string_view key, T value) {
  if (auto it = FindIn(list, key); it != list.end())
    it->second = std::move(value);
  else
    list.emplace_back(std::string(key), std::move(value));
}

}  // namespace

// Asked separately because TableFor answers an unknown name with Standard's entry and so hides the
// difference.
bool shaders::IsKnown(std::string_view shader) {
  const auto& all = Shaders();
  return std::any_of(all.begin(), all.end(), [shader](const ShaderTable& t) { return t.name == shader; });
}

Material::Material(std::string shader, std::string materialName)
    : name(std::move(materialName)), shader_(std::move(shader)) {}

// The name is stored even if no table entry has it; lookups then use Standard's defaults.
void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  ++version_;
}

// Searches all three kinds, so a name set as a float also counts when the caller has a colour in
// mind. Values kept from an earlier shader count too.
bool Material::HasProperty(std::string_view property) const {
  if (FindIn(colors_, property) != colors_.end() || FindIn(floats_, property) != floats_.end() ||
      FindIn(textures_, property) != textures_.end())
    return true;
  const ShaderTable& t = TableFor(shader_);
  return FindIn(t.colors, property) != t.colors.end() || FindIn(t.floats, property) != t.floats.end() ||
         std::find(t.textures.begin(), t.textures.end(), property) != t.textures.end();
}

void Material::SetColor(std::string_view property, Color value) {
  Put(colors_, property, value);
  // Raised even when the new value equals the old one.
  ++version_;
}

Color Material::GetColor(std::string_view property) const {
  if (auto it = FindIn(colors_, property); it != colors_.end()) return it->second;
  const ShaderTable& t = TableFor(shader_);
  if (auto it = FindIn(t.colors, property); it != t.colors.end()) return it->second;
  return Color::clear();
}

void Material::SetFloat(std::string_view property, float value) {
  Put(floats_, property, value);
  ++version_;
}

// An unset "_Glossiness" reads 0.5 under Standard, 0.95 under Glass and 0 under Unlit, which
// doesn't declare it.
float Material::GetFloat(std::string_view property) const {
  if (auto it = FindIn(floats_, property); it != floats_.end()) return it->second;
  const ShaderTable& t = TableFor(shader_);
  if (auto it = FindIn(t.floats, property); it != t.floats.end()) return it->second;
  return 0.0f;
}

void Material::SetTexture(std::string_view property, TexturePtr value) {
  Put(textures_, property, std::move(value));
  ++version_;
}

// The table holds only names for textures, so null can mean declared but unset, set to null, or
// unknown; HasProperty separates the last case.
TexturePtr Material::GetTexture(std::string_view property) const {
  if (auto it = FindIn(textures_, property); it != textures_.end()) return it->second;
  return nullptr;
}

bool Material::transparent() const {
  return TableFor(shader_).transparent;
}

}  // namespace hh
