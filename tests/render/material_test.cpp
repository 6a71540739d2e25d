/*
 * Checks that a Material gives its own value for a property if one was set and its shader's
 * default otherwise, and that MeshRenderer handles its material slots and bounds. Materials and
 * textures are held by shared pointers, so a change through one holder shows in the others, while
 * a copied Material goes its own way. Lookups that find nothing return a neutral value such as
 * clear, zero or null. The renderer tests also go through the class's field table, which reads and
 * writes values as text.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "render/quiet_world.h"

namespace hh {
namespace {

struct ColorDefault {
  const char* shader;
  const char* property;
  Color expected;
};

class MaterialColorDefault : public ::testing::TestWithParam<ColorDefault> {};

TEST_P(MaterialColorDefault, ReadsShaderDefaultUntilSet) {
  const ColorDefault& c = GetParam();
  Material m{c.shader};
  EXPECT_EQ(m.GetColor(c.property), c.expected) << c.shader << " " << c.property;
  m.SetColor(c.property, Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(m.GetColor(c.property), Color(0.1f, 0.2f, 0.3f, 0.4f));
}

// The last two cases are lookups that miss: an unknown shader still gives white for _Color, and a
// colour the shader does not declare reads as clear.
INSTANTIATE_TEST_SUITE_P(Shaders, MaterialColorDefault,
                         ::testing::Values(ColorDefault{"Standard", "_Color", Color::white()},
                                           ColorDefault{"Standard", "_EmissionColor", Color::black()},
                                           ColorDefault{"Standard", "_DiffuseColor", Color::white()},
                                           ColorDefault{"Unlit", "_Color", Color::white()},
                                           ColorDefault{"Particles", "_TintColor",
                                                        Color(0.5f, 0.5f, 0.5f, 0.5f)},
                                           ColorDefault{"Projector", "_Color", Color::white()},
                                           ColorDefault{"Glass", "_Color", Color::white()},
                                           ColorDefault{"NoSuchShader", "_Color", Color::white()},
                                           ColorDefault{"Standard", "_Undeclared", Color::clear()}));

TEST(Material, FloatDefaultsAndSet) {
  Material standard{"Standard"};
  EXPECT_FLOAT_EQ(standard.GetFloat("_Glossiness"), 0.5f);
  EXPECT_FLOAT_EQ(standard.GetFloat("_Metallic"), 0.0f);
  // The same property has another default under another shader, so the default belongs to the
  // shader and not to the name.
  EXPECT_FLOAT_EQ(Material{"Glass"}.GetFloat("_Glossiness"), 0.95f);
  EXPECT_FLOAT_EQ(standard.GetFloat("_Unknown"), 0.0f);
  standard.SetFloat("_Glossiness", 0.8f);
  standard.SetFloat("_Glossiness", 0.9f);
  EXPECT_FLOAT_EQ(standard.GetFloat("_Glossiness"), 0.9f);
  EXPECT_EQ(standard.floats().size(), 1u);  // set twice, stored once
}

TEST(Material, HasPropertyCoversDeclaredAndSetNames) {
  Material m{"Projector"};
  EXPECT_TRUE(m.HasProperty("_ShadowTex"));
  EXPECT_TRUE(m.HasProperty("_FalloffTex"));
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_FALSE(m.HasProperty("_Glossiness"));
  // Setting a value is enough to make the name count as present, even though this shader does not
  // declare it.
  m.SetFloat("_Glossiness", 1);
  EXPECT_TRUE(m.HasProperty("_Glossiness"));
}

TEST(Material, TexturesByName) {
  Material m{"Projector"};
  // Declared but unset: HasProperty is true for this name, yet there is no texture to return.
  EXPECT_EQ(m.GetTexture("_ShadowTex"), nullptr);
  auto tex = std::make_shared<Texture>();
  tex->name = "neon";
  // 2 x 2 pixels of 4 bytes each make the 16 bytes.
  tex->image = {2, 2, std::vector<uint8_t>(16, 255)};
  m.SetTexture("_ShadowTex", tex);
  m.SetTexture("_FalloffTex", tex);
  EXPECT_EQ(m.GetTexture("_ShadowTex"), tex);
  EXPECT_EQ(m.GetTexture("_FalloffTex")->width(), 2);
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
}

TEST(Material, CopyIsIndependentAndSharingIsNot) {
  MaterialPtr original = MakeMaterial("Standard", "Body");
  original->SetColor(Color::red());
  MaterialPtr shared = original;
  // Copies the material itself, where the line above copies just the pointer. The metallic value
  // set afterwards therefore reaches the original and not the copy.
  auto copy = std::make_shared<Material>(*original);
  copy->SetColor(Color::blue());
  shared->SetFloat("_Metallic", 1);
  EXPECT_EQ(original->color(), Color::red());
  EXPECT_EQ(copy->color(), Color::blue());
  EXPECT_FLOAT_EQ(original->GetFloat("_Metallic"), 1.0f);
  EXPECT_FLOAT_EQ(copy->GetFloat("_Metallic"), 0.0f);
}

TEST(Material, VersionBumpsOnEveryChange) {
  Material m;
  const uint64_t v0 = m.version();
  m.SetColor("_Color", Color::grey());
  m.SetFloat("_Metallic", 0.2f);
  // Setting a null texture where none was set still counts as a change, so the four calls add
  // exactly 4.
  m.SetTexture("_MainTex", nullptr);
  m.SetShader("Unlit");
  EXPECT_EQ(m.version(), v0 + 4);
  EXPECT_EQ(m.shader(), "Unlit");
  EXPECT_EQ(m.color(), Color::grey());  // values survive a shader change
}

TEST(Material, TransparencyFollowsShader) {
  EXPECT_FALSE(Material{"Standard"}.transparent());
  EXPECT_TRUE(Material{"Glass"}.transparent());
  EXPECT_TRUE(Material{"Particles"}.transparent());
  EXPECT_TRUE(shaders::IsKnown("Projector"));
  // Shader names are case-sensitive.
  EXPECT_FALSE(shaders::IsKnown("standard"));
}

TEST(MeshRenderer, MaterialsBindByName) {
  World w(test::QuietWorld());
  GameObject& o = w.CreateObject("Truck");
  auto& r = o.AddComponent<MeshRenderer>();
  // Filling slot 1 first makes the list grow past an empty slot 0, which SetSharedMaterial then
  // fills; hence Paint comes first in the text below.
  r.SetMaterialAt(1, MakeMaterial("Glass", "Windows"));
  r.SetSharedMaterial(MakeMaterial("Standard", "Paint"));
  const FieldInfo* list = r.GetClass().FindField("sharedMaterials");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->get(r, nullptr), "[Paint, Windows]");
  EXPECT_EQ(r.MaterialAt(1)->name, "Windows");
  // An index outside the list, negative ones included, gives null and no error.
  EXPECT_EQ(r.MaterialAt(2), nullptr);
  EXPECT_EQ(r.MaterialAt(-1), nullptr);
  const FieldInfo* first = r.GetClass().FindField("sharedMaterial");
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->set(r, "Other", nullptr));  // assets cannot be looked up by name
  // The text null is accepted where a name is refused, and it clears slot 0.
  EXPECT_TRUE(first->set(r, "null", nullptr));
  EXPECT_EQ(r.sharedMaterial(), nullptr);
}

TEST(MeshRenderer, WorldBoundsFollowTransform) {
  World w(test::QuietWorld());
  GameObject& o = w.CreateObject("Box");
  MeshData data;
  data.vertices.resize(2);
  data.vertices[0].position = {-1, 0, -1};
  data.vertices[1].position = {1, 2, 1};
  // The renderer has no mesh of its own here; its bounds come from the filter on the same object.
  o.AddComponent<MeshFilter>().sharedMesh = MakeMesh(data);
  auto& r = o.AddComponent<MeshRenderer>();
  o.transform().SetPosition({10, 0, 0});
  o.transform().SetLocalScale({2, 1, 1});
  // Taken from the current transform without a tick: x from -1 to 1 is scaled to -2 to 2 and moved
  // by 10 to 8 to 12, while y and z keep their ranges.
  const Bounds b = r.worldBounds();
  EXPECT_EQ(b.min, Vector3(8, 0, -1));
  EXPECT_EQ(b.max, Vector3(12, 2, 1));
}

}  // namespace
}  // namespace hh
