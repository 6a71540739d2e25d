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
  Attachment() = default;
  Attachment(Vector3 p, Quaternion r = Quaternion::identity(), float rad = 0, std::string parentPart = {})
      : position(p), rotation(r), radius(rad), parent(std::move(parentPart)) {}

  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  float radius = 0;    // wheels: the tyre radius; 0 elsewhere
  std::string parent;  // part the point is expressed in; empty for the model root
};

// A moving part. Its mesh has the pivot at the local origin; `position` and `rotation` place that
// pivot in the parent part (or the model root when `parent` is empty).
struct ModelPart {
  ModelPart() = default;
  ModelPart(std::string n, std::string p, MeshData m, Vector3 pos, Quaternion rot = Quaternion::identity())
      : name(std::move(n)), parent(std::move(p)), mesh(std::move(m)), position(pos), rotation(rot) {}

  std::string name;
  std::string parent;
  MeshData mesh;
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
};

struct Pose {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  Vector3 Apply(Vector3 local) const { return rotation * local + position; }
};

struct Model {
  std::string name;
  MeshData body;
  MeshData wheel;       // one mesh shared by every "wheel..." attachment; empty without wheels
  MeshData frontWheel;  // when the front axle ("wheel0L/R") takes a smaller wheel, e.g. a tractor
  std::vector<ModelPart> parts;
  std::vector<std::string> materialSlots;
  std::map<std::string, Attachment> attachments;
  int steeredAxles = 0;  // wheels "wheel0L".."wheel{n-1}R" steer

  // Index of a material slot, added when new.
  int Slot(const std::string& slotName);
  int FindSlot(const std::string& slotName) const;  // -1 when absent
  const ModelPart* FindPart(const std::string& partName) const;
  // Where a part's pivot sits in model space with every joint at rest; identity for the root ("").
  Pose RestPose(const std::string& partName) const;
  const MeshData& WheelMesh(const std::string& attachmentName) const;
  size_t TriangleCount() const;  // body, parts and every mounted wheel
  // Bounds of body, parts (at rest) and mounted wheels, in model space.
  Bounds RestBounds() const;
};

// Names of the wheel attachments in axle order ("wheel0L", "wheel0R", "wheel1L", ...).
std::vector<std::string> WheelNames(const Model& model);

}  // namespace hh::art
