#pragma once
// A static triangle mesh (scenery, roads, buildings). The mesh data is shared, never copied.
#include <memory>

#include "platform/physics/collider.h"

namespace hh {

class MeshCollider : public Collider {
  HH_CLASS(MeshCollider, Collider)

 public:
  std::shared_ptr<const MeshData> mesh;

  void SetMesh(std::shared_ptr<const MeshData> data) { mesh = std::move(data); }
  ShapeKey shapeKey() const override;
  std::unique_ptr<ShapeHolder> BuildShape(Vector3 lossyScale) const override;
  bool concave() const override { return true; }
  bool announcesChanges() const override { return false; }
};

}  // namespace hh
