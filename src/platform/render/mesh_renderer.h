#pragma once
// MeshFilter holds the mesh of an object; MeshRenderer draws it with one material per sub-mesh.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace hh {

class MeshFilter : public Behaviour {
  HH_CLASS(MeshFilter, Behaviour)

 public:
  MeshPtr sharedMesh;
};

enum class ShadowCasting { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class MeshRenderer : public Behaviour {
  HH_CLASS(MeshRenderer, Behaviour)

 public:
  // One per sub-mesh slot; a missing slot draws with the renderer's fallback material.
  std::vector<MaterialPtr> sharedMaterials;
  ShadowCasting shadowCastingMode = ShadowCasting::On;
  bool receiveShadows = true;

  // The first material (null when there is none).
  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
  void SetSharedMaterial(MaterialPtr material);
  // The material of a slot, null when out of range.
  MaterialPtr MaterialAt(int slot) const;
  void SetMaterialAt(int slot, MaterialPtr material);  // grows the list when needed
  bool castShadows() const { return shadowCastingMode != ShadowCasting::Off; }
  // Axis-aligned bounds of the filter's mesh in world space (empty at the position without a mesh).
  Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hh
