/*
 * Ties an object's mesh and materials to the render scene: enabling enters the renderer in the
 * scene's registry, disabling takes it out, and nothing here draws. The mesh is looked up through
 * the object's MeshFilter each time bounds are asked for, so a swapped mesh counts at once.
 * Material slots grow on demand, and the world box is derived from the mesh's stored local box.
 */
#include "platform/render/mesh_renderer.h"

#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace hh {

HH_BIND(MeshFilter) {
  b.field("sharedMesh", &MeshFilter::sharedMesh);
}

HH_BIND(MeshRenderer) {
  b.field("sharedMaterials", &MeshRenderer::sharedMaterials);
  b.enumeration("shadowCastingMode", &MeshRenderer::shadowCastingMode,
                {{"Off", ShadowCasting::Off},
                 {"On", ShadowCasting::On},
                 {"TwoSided", ShadowCasting::TwoSided},
                 {"ShadowsOnly", ShadowCasting::ShadowsOnly}});
  b.field("receiveShadows", &MeshRenderer::receiveShadows);
  b.property(
      "sharedMaterial", [](const MeshRenderer& r) { return r.sharedMaterial(); },
      [](MeshRenderer& r, MaterialPtr m) { r.SetSharedMaterial(std::move(m)); });
  b.readonly("castShadows", [](const MeshRenderer& r) { return r.castShadows(); });
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  SetMaterialAt(0, std::move(material));
}

MaterialPtr MeshRenderer::MaterialAt(int slot) const {
  if (slot < 0 || slot >= int(sharedMaterials.size())) return nullptr;
  return sharedMaterials[size_t(slot)];
}

// Slots skipped by the growth hold null: setting slot 3 on a list of one gives four entries, with
// 1 and 2 null. A negative slot is ignored.
void MeshRenderer::SetMaterialAt(int slot, MaterialPtr material) {
  if (slot < 0) return;
  if (slot >= int(sharedMaterials.size())) sharedMaterials.resize(size_t(slot) + 1);
  sharedMaterials[size_t(slot)] = std::move(material);
}

Bounds MeshRenderer::worldBounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  const Vector3 origin = transform().position();
  if (!filter || !filter->sharedMesh) return {origin, origin};
  const Bounds& local = filter->sharedMesh->bounds();
  const Matrix4x4 m = transform().localToWorldMatrix();
  constexpr float kBig = std::numeric_limits<float>::max();
  Bounds out{{kBig, kBig, kBig}, {-kBig, -kBig, -kBig}};
  // Rotation can make any corner the outermost, so all eight are transformed. The bits of corner
  // choose max or min: 5 (binary 101) takes max.x, min.y and max.z.
  for (int corner = 0; corner < 8; ++corner) {
    Vector3 p{corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
              corner & 4 ? local.max.z : local.min.z};
    p = m.MultiplyPoint3x4(p);
    out.min = Vector3::Min(out.min, p);
    out.max = Vector3::Max(out.max, p);
  }
  return out;
}

void MeshRenderer::OnEnable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->renderers.Add(this);
}

// The registry holds raw pointers, so the renderer must leave it before it is destroyed.
void MeshRenderer::OnDisable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->renderers.Remove(this);
}

}  // namespace hh
