/*
 * Answers queries on a generated model by linear name lookup. RestPose follows parent names to
 * place a part in model space, and RestBounds combines it with the body and wheels. Wheels exist
 * only as attachments, so WheelNames drives both the counting and the bounds.
 */
#include "content/art/model.h"

#include <algorithm>
#include <limits>

namespace hh::art {
namespace {

void Grow(Bounds& b, const MeshData& mesh, const Vector3& offset, const Quaternion& rotation) {
  for (const Vertex& v : mesh.vertices) {
    const Vector3 p = rotation * v.position + offset;
    b.min = Vector3::Min(b.min, p);
    b.max = Vector3::Max(b.max, p);
  }
}

}  // namespace

int Model::Slot(const std::string& slotName) {
  const int found = FindSlot(slotName);
  if (found >= 0) return found;
  // Slots are only appended here, so indices already stored in meshes keep their meaning.
  materialSlots.push_back(slotName);
  return static_cast<int>(materialSlots.size()) - 1;
}

int Model::FindSlot(const std::string& slotName) const {
  const auto it = std::find(materialSlots.begin(), materialSlots.end(), slotName);
  return it == materialSlots.end() ? -1 : static_cast<int>(it - materialSlots.begin());
}

const ModelPart* Model::FindPart(const std::string& partName) const {
  for (const ModelPart& p : parts) {
    // Points into `parts`, so adding parts may invalidate it. The first match wins on duplicate
    // names.
    if (p.name == partName) return &p;
  }
  return nullptr;
}

const MeshData& Model::WheelMesh(const std::string& attachmentName) const {
  // A prefix test: "wheel0L" matches but "wheel10L" does not.
  const bool front = attachmentName.rfind("wheel0", 0) == 0;
  return front && !frontWheel.indices.empty() ? frontWheel : wheel;
}

Pose Model::RestPose(const std::string& partName) const {
  Pose pose;
  // Walk up the parent chain; the depth cap guards against a cycle in hand-made data.
  int depth = 0;
  // The walk ends when no part has the parent's name, as with the empty root name; an unknown part
  // thus yields identity.
  for (const ModelPart* p = FindPart(partName); p != nullptr && depth < 32;
       p = FindPart(p->parent), ++depth) {
    // Both members are computed from the old pose before it is replaced. Unrotated, a part at y =
    // 1 under a parent at y = 2 ends at y = 3.
    pose = {p->rotation * pose.position + p->position, p->rotation * pose.rotation};
  }
  return pose;
}

size_t Model::TriangleCount() const {
  size_t count = body.indices.size() / 3;
  for (const ModelPart& p : parts) count += p.mesh.indices.size() / 3;
  for (const std::string& name : WheelNames(*this)) count += WheelMesh(name).indices.size() / 3;
  return count;
}

Bounds Model::RestBounds() const {
  constexpr float kBig = std::numeric_limits<float>::max();
  // Inverted limits let the first vertex set both ends; if no mesh has vertices they stay inverted
  // and the check below returns default bounds.
  Bounds b{{kBig, kBig, kBig}, {-kBig, -kBig, -kBig}};
  Grow(b, body, Vector3::zero(), Quaternion::identity());
  for (const ModelPart& p : parts) {
    const Pose pose = RestPose(p.name);
    Grow(b, p.mesh, pose.position, pose.rotation);
  }
  for (const std::string& name : WheelNames(*this)) {
    const Attachment& a = attachments.at(name);
    Grow(b, WheelMesh(name), a.position, a.rotation);
  }
  if (b.min.x > b.max.x) return {};
  return b;
}

std::vector<std::string> WheelNames(const Model& model) {
  std::vector<std::string> names;
  // Counting axles gives numeric order, whereas the map's own order puts "wheel10L" before
  // "wheel2L". Gaps are skipped, and axles from 16 up are not looked for.
  for (int axle = 0; axle < 16; ++axle) {
    for (const char* side : {"L", "R"}) {
      const std::string name = "wheel" + std::to_string(axle) + side;
      if (model.attachments.count(name)) names.push_back(name);
    }
  }
  return names;
}

}  // namespace hh::art
