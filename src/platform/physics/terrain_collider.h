#pragma once
// A height field: resolution x resolution samples over size.x by size.z metres, starting at the
// object's origin and running along +X and +Z. heights are 0..1 of size.y, row by row along +Z
// (heights[z * resolution + x]).
#include <vector>

#include "platform/physics/collider.h"

namespace hh {

class TerrainCollider : public Collider {
  HH_CLASS(TerrainCollider, Collider)

 public:
  int resolution = 2;
  Vector3 size{100, 10, 100};
  std::vector<float> heights;

  // Height in metres above the object's origin at a local (x, z), on the triangles the shape collides with.
  float SampleHeight(float x, float z) const;
  // Call after editing heights in place (same count) so the shape is rebuilt.
  void MarkHeightsChanged() { ++revision_; }

  ShapeKey shapeKey() const override;
  std::unique_ptr<ShapeHolder> BuildShape(Vector3 lossyScale) const override;
  bool concave() const override { return true; }
  bool announcesChanges() const override { return false; }

 private:
  int revision_ = 0;
};

}  // namespace hh
