#pragma once
// A generated model: a static body, optional moving parts and one wheel mesh, all drawing with the
// model's material slots, plus named attachment points for physics, cameras and effects.
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace hh::art {

struct Attachment {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  float radius = 0;     // wheels: the tyre radius; 0 elsewhere
  std::string parent;   // part the point is expressed in; empty for the model root
};

// A moving part. Its mesh has the pivot at the local origin; `position` and `rotation` place that
// pivot in the parent part (or the model root when `parent` is empty).
struct ModelPart {
  std::string name;
  std::string parent;
  MeshData mesh;
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
};

struct Model {
  std::string name;
  MeshData body;
  MeshData wheel;  // one mesh shared by every "wheel..." attachment; empty without wheels
  std::vector<ModelPart> parts;
  std::vector<std::string> materialSlots;
  std::map<std::string, Attachment> attachments;
  int steeredAxles = 0;  // wheels "wheel0L".."wheel{n-1}R" steer

  // Index of a material slot, added when new.
  int Slot(const std::string& slotName);
  int FindSlot(const std::string& slotName) const;  // -1 when absent
  const ModelPart* FindPart(const std::string& partName) const;
  size_t TriangleCount() const;  // body, parts and every mounted wheel
  // Bounds of body, parts (at rest) and mounted wheels, in model space.
  Bounds RestBounds() const;
};

// Names of the wheel attachments in axle order ("wheel0L", "wheel0R", "wheel1L", ...).
std::vector<std::string> WheelNames(const Model& model);

}  // namespace hh::art
