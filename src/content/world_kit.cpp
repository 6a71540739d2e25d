/*
 * Turns generated art models into scene content by two routes. SpawnModel builds a tree of objects
 * whose parts and wheels can be moved afterwards, while StaticBatch copies placed vertices into
 * merged meshes that become objects only when Spawn is called. Both take materials from a
 * MaterialPalette, which makes a slot's material from the SlotLooks table on first request and
 * hands out that same one from then on. A replacement material therefore has to be set before the
 * models meant to use it are spawned or batched. The block and log helpers build on the spawning
 * route and add colliders.
 */
#include "content/world_kit.h"

#include <algorithm>
#include <cmath>

#include "content/art/mesh_builder.h"
#include "content/art/textures.h"
#include "content/art/trailer_models.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/ui/event_system.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh::content {

void EnsureSceneSystems(World& world) {
  if (!world.GetSystem<Physics>()) world.AddSystem<Physics>();
  if (!world.GetSystem<RenderScene>()) world.AddSystem<RenderScene>();
  if (!world.GetSystem<ui::EventSystem>()) world.AddSystem<ui::EventSystem>(world);
  if (!world.GetSystem<AudioSystem>()) world.AddSystem<AudioSystem>();
}

// ---------------------------------------------------------------- materials

namespace {

enum class SlotTexture { None, Bark, WoodEnd, Asphalt, Grass, Dirt };

// One row of the look table. The slot string is the lookup key and also names the material and
// texture made from the row. StaticBatch merges by that material name, so each row needs a slot of
// its own.
struct SlotLook {
  const char* slot;
  std::string_view shader;
  Color color;
  float glossiness;
  float metallic;
  Color emission;
  SlotTexture texture;
};

// How each art slot looks in the playable scenes; vertex colours carry the per-model variation.
const std::vector<SlotLook>& SlotLooks() {
  // Built on the first call and shared by every palette; a lookup takes the first row whose slot
  // matches.
  static const std::vector<SlotLook> looks = {
      {"body", shaders::kStandard, {0.72f, 0.1f, 0.08f}, 0.7f, 0.1f, Color::black(), SlotTexture::None},
      {"paint", shaders::kStandard, {0.92f, 0.92f, 0.9f}, 0.5f, 0.0f, Color::black(), SlotTexture::None},
      {"yellowPaint",
       shaders::kStandard,
       {0.95f, 0.68f, 0.08f},
       0.55f,
       0.0f,
       Color::black(),
       SlotTexture::None},
      {"glass",
       shaders::kGlass,
       {0.25f, 0.32f, 0.38f, 0.55f},
       0.95f,
       0.0f,
       Color::black(),
       SlotTexture::None},
      {"chrome", shaders::kStandard, {0.85f, 0.86f, 0.88f}, 0.9f, 1.0f, Color::black(), SlotTexture::None},
      {"metal", shaders::kStandard, {0.42f, 0.43f, 0.45f}, 0.45f, 0.6f, Color::black(), SlotTexture::None},
      {"tyre", shaders::kStandard, {0.07f, 0.07f, 0.07f}, 0.15f, 0.0f, Color::black(), SlotTexture::None},
      {"rim", shaders::kStandard, {0.75f, 0.75f, 0.77f}, 0.7f, 0.8f, Color::black(), SlotTexture::None},
      {"lights",
       shaders::kStandard,
       {1.0f, 0.97f, 0.85f},
       0.9f,
       0.0f,
       {0.9f, 0.85f, 0.7f},
       SlotTexture::None},
      {"trim", shaders::kStandard, {0.13f, 0.13f, 0.14f}, 0.3f, 0.2f, Color::black(), SlotTexture::None},
      {"neon", shaders::kStandard, {0.2f, 0.9f, 1.0f}, 0.5f, 0.0f, {0.2f, 0.9f, 1.0f}, SlotTexture::None},
      {"track", shaders::kStandard, {0.16f, 0.16f, 0.16f}, 0.2f, 0.4f, Color::black(), SlotTexture::None},
      {"canvas", shaders::kStandard, {0.3f, 0.4f, 0.3f}, 0.1f, 0.0f, Color::black(), SlotTexture::None},
      {"bark", shaders::kStandard, Color::white(), 0.1f, 0.0f, Color::black(), SlotTexture::Bark},
      {"woodEnd", shaders::kStandard, Color::white(), 0.1f, 0.0f, Color::black(), SlotTexture::WoodEnd},
      {"wood", shaders::kStandard, {0.62f, 0.46f, 0.3f}, 0.15f, 0.0f, Color::black(), SlotTexture::None},
      {"leaves", shaders::kStandard, {0.24f, 0.45f, 0.18f}, 0.1f, 0.0f, Color::black(), SlotTexture::None},
      {"rock", shaders::kStandard, {0.5f, 0.49f, 0.46f}, 0.2f, 0.0f, Color::black(), SlotTexture::Dirt},
      {"asphalt", shaders::kStandard, Color::white(), 0.25f, 0.0f, Color::black(), SlotTexture::Asphalt},
      {"verge", shaders::kStandard, {0.75f, 0.7f, 0.6f}, 0.1f, 0.0f, Color::black(), SlotTexture::Dirt},
      {"grass", shaders::kStandard, Color::white(), 0.1f, 0.0f, Color::black(), SlotTexture::Grass},
      {"dirt", shaders::kStandard, Color::white(), 0.1f, 0.0f, Color::black(), SlotTexture::Dirt},
      {"concrete", shaders::kStandard, {0.62f, 0.61f, 0.58f}, 0.2f, 0.0f, Color::black(), SlotTexture::Dirt},
      // Where roads meet: the asphalt's tone without its lane lines.
      {"junction", shaders::kStandard, {0.24f, 0.24f, 0.25f}, 0.25f, 0.0f, Color::black(), SlotTexture::None},
      {"wall", shaders::kStandard, {0.93f, 0.9f, 0.84f}, 0.2f, 0.0f, Color::black(), SlotTexture::None},
      {"roof", shaders::kStandard, {0.48f, 0.2f, 0.15f}, 0.3f, 0.1f, Color::black(), SlotTexture::None},
      {"door", shaders::kStandard, {0.38f, 0.25f, 0.16f}, 0.2f, 0.0f, Color::black(), SlotTexture::None},
      {"glow",
       shaders::kTransparent,
       {1.0f, 0.78f, 0.1f, 0.65f},
       0.0f,
       0.0f,
       {1.0f, 0.7f, 0.1f},
       SlotTexture::None},
  };
  return looks;
}

ImageData TextureImage(SlotTexture t) {
  switch (t) {
    case SlotTexture::Bark:
      return art::MakeBark();
    case SlotTexture::WoodEnd:
      return art::MakeWoodEnd();
    case SlotTexture::Asphalt:
      return art::MakeAsphalt();
    case SlotTexture::Grass:
      return art::MakeGrass();
    case SlotTexture::Dirt:
      return art::MakeDirt();
    case SlotTexture::None:
      break;
  }
  // None ends up here with an empty image. MaterialFor tests for None first, so such an image is
  // not put on a material.
  return {};
}

// Textures are kept by slot name, not by kind, so "rock", "verge", "dirt" and "concrete" each hold
// their own dirt texture. Without a store, every call paints a new one.
TexturePtr PaintedTexture(const SlotLook& look, SlotTextures* kept) {
  if (!kept) return MakeTexture(look.slot, TextureImage(look.texture));
  // A new slot gets a null entry here, and the reference lets the next line fill that entry in
  // place.
  TexturePtr& texture = kept->bySlot[look.slot];
  if (!texture) texture = MakeTexture(look.slot, TextureImage(look.texture));
  return texture;
}

MaterialPtr MaterialFor(const SlotLook& look, SlotTextures* kept) {
  MaterialPtr m = MakeMaterial(std::string(look.shader), look.slot);
  m->SetColor(look.color);
  // The rows use different shaders, so each of these properties is set only where the shader has
  // it.
  if (m->HasProperty("_Glossiness")) m->SetFloat("_Glossiness", look.glossiness);
  if (m->HasProperty("_Metallic")) m->SetFloat("_Metallic", look.metallic);
  if (m->HasProperty("_EmissionColor")) m->SetColor("_EmissionColor", look.emission);
  if (look.texture != SlotTexture::None) m->SetMainTexture(PaintedTexture(look, kept));
  return m;
}

}  // namespace

MaterialPtr MakeColourMaterial(std::string name, Color color, float glossiness, float metallic) {
  MaterialPtr m = MakeMaterial(std::string(shaders::kStandard), std::move(name));
  m->SetColor(color);
  m->SetFloat("_Glossiness", glossiness);
  m->SetFloat("_Metallic", metallic);
  return m;
}

TexturePtr MakeTexture(std::string name, ImageData image) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->image = std::move(image);
  return t;
}

MaterialPalette::MaterialPalette(SlotTextures* textures) : textures_(textures) {}

MaterialPtr MaterialPalette::Get(const std::string& slot) {
  auto it = materials_.find(slot);
  if (it != materials_.end()) return it->second;
  const auto& looks = SlotLooks();
  auto look = std::find_if(looks.begin(), looks.end(), [&](const SlotLook& l) { return slot == l.slot; });
  // The grey fallback is stored just like a known look, so an unknown slot also yields one shared
  // material per palette.
  MaterialPtr m =
      look != looks.end() ? MaterialFor(*look, textures_) : MakeColourMaterial(slot, Color::grey());
  materials_[slot] = m;
  return m;
}

void MaterialPalette::Set(const std::string& slot, MaterialPtr material) {
  materials_[slot] = std::move(material);
}

// Keeps the order and length of materialSlots, repeats included, because sub-meshes pick their
// material by index into this list.
std::vector<MaterialPtr> MaterialPalette::ForModel(const art::Model& model) {
  std::vector<MaterialPtr> out;
  out.reserve(model.materialSlots.size());
  for (const std::string& slot : model.materialSlots) out.push_back(Get(slot));
  return out;
}

// ---------------------------------------------------------------- spawning

void RebaseModel(art::Model& model, Vector3 origin) {
  for (Vertex& v : model.body.vertices) v.position -= origin;
  // Only root-level parts shift. A child's position is relative to its parent, so moving it as
  // well would shift it twice. With origin (0, 1, 0), a root part at height 1.5 ends at 0.5 and
  // its children follow.
  for (art::ModelPart& part : model.parts)
    if (part.parent.empty()) part.position -= origin;
  for (auto& [name, at] : model.attachments)
    if (at.parent.empty()) at.position -= origin;
}

void SetLayerRecursively(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (Transform* child : object.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

GameObject* SpawnedModel::Part(const std::string& name) const {
  auto it = parts.find(name);
  return it == parts.end() ? nullptr : it->second;
}

GameObject& SpawnMesh(World& world, std::string name, MeshPtr mesh, std::vector<MaterialPtr> materials,
                      Transform* parent) {
  GameObject& o = world.CreateObject(std::move(name), parent);
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  o.AddComponent<MeshRenderer>().sharedMaterials = std::move(materials);
  return o;
}

namespace {

void Place(GameObject& o, Vector3 localPosition, Quaternion localRotation) {
  o.transform().SetLocalPosition(localPosition);
  o.transform().SetLocalRotation(localRotation);
}

// Parts in an order where every parent part comes before its children.
std::vector<const art::ModelPart*> PartsParentFirst(const art::Model& model) {
  std::vector<const art::ModelPart*> out;
  std::vector<bool> placed(model.parts.size(), false);
  // Each pass places the parts whose parent is already out. Listed as C (under B), B (under A), A,
  // the first pass places A, the second B and the third C, so as many passes as parts cover the
  // worst order. The pass limit also ends the loop when a parent name matches no part or parents
  // form a ring; those parts are left out of the result.
  for (size_t pass = 0; pass < model.parts.size() && out.size() < model.parts.size(); ++pass) {
    for (size_t i = 0; i < model.parts.size(); ++i) {
      if (placed[i]) continue;
      const std::string& parent = model.parts[i].parent;
      const bool ready = parent.empty() || std::any_of(out.begin(), out.end(), [&](const art::ModelPart* p) {
                           return p->name == parent;
                         });
      if (!ready) continue;
      placed[i] = true;
      out.push_back(&model.parts[i]);
    }
  }
  return out;
}

}  // namespace

// The pose becomes the root's local position and rotation, so it is relative to parent when there
// is one. Each call makes new meshes; only the materials are shared, through the palette.
SpawnedModel SpawnModel(World& world, const art::Model& model, MaterialPalette& palette, std::string name,
                        const art::Pose& pose, Transform* parent) {
  const std::vector<MaterialPtr> materials = palette.ForModel(model);
  SpawnedModel out;
  GameObject& root = world.CreateObject(std::move(name), parent);
  Place(root, pose.position, pose.rotation);
  // A model with no body triangles still gets a root, which then serves as a plain pivot without a
  // renderer.
  if (!model.body.indices.empty()) {
    root.AddComponent<MeshFilter>().sharedMesh = MakeMesh(model.body);
    root.AddComponent<MeshRenderer>().sharedMaterials = materials;
  }
  out.root = &root;
  for (const art::ModelPart* part : PartsParentFirst(model)) {
    // The parent lookup relies on the parent-first order: the parent was entered in out.parts by
    // an earlier turn of this loop.
    GameObject* above = part->parent.empty() ? &root : out.Part(part->parent);
    GameObject& o = SpawnMesh(world, part->name, MakeMesh(part->mesh), materials, &above->transform());
    Place(o, part->position, part->rotation);
    out.parts[part->name] = &o;
  }
  // Filled on first use, so all wheels of a model share at most two meshes, one for front wheels
  // and one for the rest.
  MeshPtr wheel, frontWheel;
  for (const std::string& wheelName : art::WheelNames(model)) {
    // Compares addresses, not contents: a wheel counts as front when WheelMesh returns a reference
    // to the model's frontWheel member itself.
    const bool front = &model.WheelMesh(wheelName) == &model.frontWheel;
    MeshPtr& mesh = front ? frontWheel : wheel;
    if (!mesh) mesh = MakeMesh(model.WheelMesh(wheelName));
    const art::Attachment& at = model.attachments.at(wheelName);
    GameObject* above = at.parent.empty() ? &root : out.Part(at.parent);
    // A wheel whose attachment names a parent that was not spawned hangs from the root instead.
    if (!above) above = &root;
    GameObject& o = SpawnMesh(world, wheelName, mesh, materials, &above->transform());
    Place(o, at.position, at.rotation);
    out.parts[wheelName] = &o;
  }
  return out;
}

GameObject& SpawnBlock(World& world, std::string name, Vector3 size, MaterialPtr material,
                       const art::Pose& pose, Transform* parent) {
  // The builder is given the name here, before the name is moved into the object below.
  art::MeshBuilder b(name);
  b.SetUvScale(0.25f);
  b.AddBox(size);
  GameObject& o = SpawnMesh(world, std::move(name), MakeMesh(b.Build()), {std::move(material)}, parent);
  Place(o, pose.position, pose.rotation);
  o.AddComponent<BoxCollider>().size = size;
  return o;
}

BoxCollider& AddBoundsCollider(GameObject& object, const art::Model& model) {
  // The bounds are in model space, so the object should be the root spawned from this same model.
  // If the model was rebased, pass it as it was when spawned, or the box will be offset from the
  // drawn body.
  const Bounds b = model.RestBounds();
  BoxCollider& box = object.AddComponent<BoxCollider>();
  box.size = b.size();
  box.center = b.center();
  return box;
}

GameObject& SpawnLog(World& world, MaterialPalette& palette, const std::string& name, int sizeIndex,
                     uint32_t seed, const art::Pose& pose, Transform* parent) {
  constexpr float kDensity = 700;  // kg per cubic metre, green softwood
  // An index outside the table takes the nearest end: -1 gives the first size, and anything too
  // large gives the last.
  const art::LogSize size = art::kLogSizes[size_t(std::clamp(sizeIndex, 0, int(art::kLogSizes.size()) - 1))];
  GameObject& log = *SpawnModel(world, art::BuildLog(size, seed), palette, name, pose, parent).root;
  log.SetTag("wood");
  log.AddComponent<LogProperties>();  // counted once by a trailer's load zone
  log.SetLayer(kCargoLayer);
  CapsuleCollider& capsule = log.AddComponent<CapsuleCollider>();
  // Axis 2 is Z, the direction in which the log lies.
  capsule.direction = 2;
  capsule.radius = size.radius;
  capsule.height = size.length;
  capsule.friction = 0.8f;
  Rigidbody& body = log.AddComponent<Rigidbody>();
  // Density times the volume of a full cylinder. A radius of 0.2 m and a length of 4 m give about
  // 0.503 cubic metres, so about 352 kg.
  body.mass = kDensity * math::kPi * size.radius * size.radius * size.length;
  body.angularDrag = 0.3f;
  return log;
}

// ---------------------------------------------------------------- static batch

bool StaticBatch::Key::operator<(const Key& o) const {
  // Material first, then cell, so Spawn makes all the cells of one material in a row. The three
  // fields together must give a strict order, as the map treats keys that compare equal both ways
  // as one batch.
  if (material != o.material) return material < o.material;
  if (cellX != o.cellX) return cellX < o.cellX;
  return cellZ < o.cellZ;
}

// Bakes the body and the entries of model.parts; wheel meshes are not included.
void StaticBatch::Add(const art::Model& model, MaterialPalette& palette, const art::Pose& pose,
                      Vector3 scale) {
  const std::vector<MaterialPtr> materials = palette.ForModel(model);
  AddMesh(model.body, materials, pose, scale);
  for (const art::ModelPart& part : model.parts) {
    const art::Pose rest = model.RestPose(part.name);
    // The scale stretches the part's offset here and its vertices later in Append. With scale 2, a
    // part resting at (0, 1, 0) in a model placed unturned at (10, 0, 0) lands at (10, 2, 0).
    const art::Pose placed{pose.Apply(Vector3::Scale(rest.position, scale)), pose.rotation * rest.rotation};
    AddMesh(part.mesh, materials, placed, scale);
  }
}

void StaticBatch::AddMesh(const MeshData& mesh, const std::vector<MaterialPtr>& slotMaterials,
                          const art::Pose& pose, Vector3 scale) {
  // The material check also guards the calls to front() below, which need a non-empty list.
  if (mesh.indices.empty() || slotMaterials.empty()) return;
  // A mesh without sub-meshes is treated as one that spans all its indices and uses the first
  // material.
  if (mesh.submeshes.empty()) {
    Append(mesh, SubMesh{0, uint32_t(mesh.indices.size()), 0}, slotMaterials.front(), pose, scale);
    return;
  }
  for (const SubMesh& sub : mesh.submeshes) {
    // A negative slot counts as slot 0, and one past the end of the list falls back to the first
    // material.
    const size_t slot = size_t(std::max(0, sub.materialSlot));
    Append(mesh, sub, slot < slotMaterials.size() ? slotMaterials[slot] : slotMaterials.front(), pose, scale);
  }
}

void StaticBatch::Append(const MeshData& mesh, const SubMesh& sub, const MaterialPtr& material,
                         const art::Pose& pose, Vector3 scale) {
  // The whole sub-mesh goes to the cell of its pose position, even if its triangles reach over the
  // border. Rounding must go down, not towards zero: with 250 m cells, x = -10 is in cell -1 and x
  // = 10 in cell 0, where truncation would put both in cell 0.
  const Key key{material->name, int(std::floor(pose.position.x / cellSize_)),
                int(std::floor(pose.position.z / cellSize_))};
  Batch& batch = batches_[key];
  batch.material = material;
  // Here -1 marks a source vertex not yet copied. The table is reset for every call because its
  // indices hold for one source mesh and one batch only. Triangles that share a vertex thus share
  // one copy, and vertices the sub-mesh doesn't use are left out.
  remap_.assign(mesh.vertices.size(), -1);
  // Normals take the inverse scale to stay perpendicular to a stretched surface. With scale (2, 1,
  // 1), the slope direction (1, -1, 0) becomes (2, -1, 0), and the normal (1, 1, 0) becomes (0.5,
  // 1, 0), still at right angles to it. No scale component may be zero.
  const Vector3 inverseScale{1 / scale.x, 1 / scale.y, 1 / scale.z};
  // Stops at the end of the index list if the sub-mesh claims more.
  const uint32_t end = std::min<uint32_t>(sub.firstIndex + sub.indexCount, uint32_t(mesh.indices.size()));
  for (uint32_t i = sub.firstIndex; i < end; ++i) {
    const uint32_t src = mesh.indices[i];
    if (remap_[src] < 0) {
      Vertex v = mesh.vertices[src];
      v.position = pose.Apply(Vector3::Scale(v.position, scale));
      v.normal = (pose.rotation * Vector3::Scale(v.normal, inverseScale)).normalized();
      remap_[src] = int(batch.mesh.vertices.size());
      batch.mesh.vertices.push_back(v);
    }
    batch.mesh.indices.push_back(uint32_t(remap_[src]));
  }
}

int StaticBatch::Spawn(World& world, const std::string& name, Transform* parent) {
  int made = 0;
  for (auto& [key, batch] : batches_) {
    // Append creates the batch before it copies anything, so a sub-mesh with no indices can leave
    // an empty one.
    if (batch.mesh.indices.empty()) continue;
    batch.mesh.name = name + "_" + batch.material->name;
    batch.mesh.submeshes = {SubMesh{0, uint32_t(batch.mesh.indices.size()), 0}};
    GameObject& o =
        SpawnMesh(world, batch.mesh.name, MakeMesh(std::move(batch.mesh)), {batch.material}, parent);
    // The vertices already carry their placement, so the object sits at its parent's origin. Poses
    // given to Add are therefore in the parent's space.
    o.transform().SetLocalPosition(Vector3::zero());
    ++made;
  }
  // Leaves the batch ready to be filled again for another Spawn.
  batches_.clear();
  return made;
}

// Counts what is waiting to be spawned, so it is zero after Spawn.
size_t StaticBatch::triangleCount() const {
  size_t n = 0;
  for (const auto& [key, batch] : batches_) n += batch.mesh.indices.size() / 3;
  return n;
}

}  // namespace hh::content
