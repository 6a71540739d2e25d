#pragma once
// Helpers the playable scenes share: the platform systems they need, one material per art slot for
// the whole scene, generated models spawned as objects, static props merged by material, and simple
// solid shapes for ground and ramps.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/art/model.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace hh {
class BoxCollider;
class GameObject;
class Transform;
class World;
}  // namespace hh

namespace hh::content {

// Physics, the render registries, UI pointer routing and audio, each added when the entry point has
// not added it already (the window adds its own audio back end and view first).
void EnsureSceneSystems(World& world);

// The slots' painted textures (bark, asphalt, grass, dirt...), kept by the world across scenes: they
// are the same in every scene and took a quarter of a mission's build to paint.
struct SlotTextures {
  std::map<std::string, TexturePtr, std::less<>> bySlot;
};

// One shared material per slot name ("body", "glass", "bark", ...), so every model of a scene that
// uses a slot draws with the same material and props can be merged by it. The materials are the
// scene's own; their textures come from `textures` when given (painted there once).
class MaterialPalette {
 public:
  explicit MaterialPalette(SlotTextures* textures = nullptr);
  // The scene's material for a slot; unknown slots get a plain grey standard material.
  MaterialPtr Get(const std::string& slot);
  // Replaces a slot's material (a truck's paint, say) for models spawned afterwards.
  void Set(const std::string& slot, MaterialPtr material);
  // The materials of a model's slots, in slot order.
  std::vector<MaterialPtr> ForModel(const art::Model& model);
  size_t size() const { return materials_.size(); }

 private:
  std::map<std::string, MaterialPtr> materials_;
  SlotTextures* textures_ = nullptr;
};

// Layer of the trailer and the logs: the truck camera's line of sight ignores it, so the view behind a
// truck is not pulled in to the cab by its own load.
inline constexpr int kCargoLayer = 8;

// Moves a model's origin to the given model-space point (its body, root-level parts and attachments
// shift by -origin), e.g. from the ground up to the middle of a truck's frame.
void RebaseModel(art::Model& model, Vector3 origin);
// Puts an object and everything under it on a layer.
void SetLayerRecursively(GameObject& object, int layer);

// A standard material of one colour, for code-made shapes.
MaterialPtr MakeColourMaterial(std::string name, Color color, float glossiness = 0.2f, float metallic = 0.0f);
// A texture asset from generated pixels.
TexturePtr MakeTexture(std::string name, ImageData image);

// A model as objects: the root draws the body; each moving part and each wheel is a child object
// (parts under their parent part) drawing its own mesh.
struct SpawnedModel {
  GameObject* root = nullptr;
  std::map<std::string, GameObject*> parts;  // moving parts and wheels ("wheel0L", ...) by name
  GameObject* Part(const std::string& name) const;
};

SpawnedModel SpawnModel(World& world, const art::Model& model, MaterialPalette& palette, std::string name,
                        const art::Pose& pose, Transform* parent = nullptr);

// An object drawing one mesh with the given materials (one per sub-mesh slot).
GameObject& SpawnMesh(World& world, std::string name, MeshPtr mesh, std::vector<MaterialPtr> materials,
                      Transform* parent = nullptr);

// A solid box: a static collider and a drawn cube of that size, centred on the object.
GameObject& SpawnBlock(World& world, std::string name, Vector3 size, MaterialPtr material,
                       const art::Pose& pose, Transform* parent = nullptr);

// A static box collider fitted to a model's rest bounds, on the object (in its local space).
BoxCollider& AddBoundsCollider(GameObject& object, const art::Model& model);

// A loose log (tag "wood"): a dynamic body with a capsule along its length, lying along the pose's +Z.
GameObject& SpawnLog(World& world, MaterialPalette& palette, const std::string& name, int sizeIndex,
                     uint32_t seed, const art::Pose& pose, Transform* parent = nullptr);

// Static meshes merged per material and per square cell of the ground, so a field of props draws with
// a handful of calls yet far cells can still be culled.
class StaticBatch {
 public:
  explicit StaticBatch(float cellSize = 250.0f) : cellSize_(cellSize) {}
  // The model's body and parts at rest, placed at pose (materials from the palette by slot).
  void Add(const art::Model& model, MaterialPalette& palette, const art::Pose& pose,
           Vector3 scale = Vector3::one());
  // One sub-mesh slot group of a mesh drawn with material.
  void AddMesh(const MeshData& mesh, const std::vector<MaterialPtr>& slotMaterials, const art::Pose& pose,
               Vector3 scale = Vector3::one());
  // One object per material and cell, under parent; returns how many were made.
  int Spawn(World& world, const std::string& name, Transform* parent = nullptr);
  size_t triangleCount() const;

 private:
  struct Key {
    std::string material;  // by name, so the objects come out in the same order every run
    int cellX, cellZ;
    bool operator<(const Key& o) const;
  };
  struct Batch {
    MaterialPtr material;
    MeshData mesh;
  };
  void Append(const MeshData& mesh, const SubMesh& sub, const MaterialPtr& material, const art::Pose& pose,
              Vector3 scale);

  float cellSize_;
  std::map<Key, Batch> batches_;
  std::vector<int> remap_;  // scratch: source vertex to batch vertex
};

}  // namespace hh::content
