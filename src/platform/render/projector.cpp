/*
 * Describes a projector's frustum in two forms: matrices for rendering and a direct point test.
 * Both use the object's position and rotation but not its scale, and both must agree on how the
 * lens fields are read. Enabling and disabling only enter and remove the projector in the render
 * scene's registry.
 */
#include "platform/render/projector.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace hh {

HH_BIND(Projector) {
  b.field("material", &Projector::material);
  b.field("fieldOfView", &Projector::fieldOfView);
  b.field("aspectRatio", &Projector::aspectRatio);
  b.field("orthographic", &Projector::orthographic);
  b.field("orthographicSize", &Projector::orthographicSize);
  b.field("nearClipPlane", &Projector::nearClipPlane);
  b.field("farClipPlane", &Projector::farClipPlane);
  b.field("ignoreLayers", &Projector::ignoreLayers);
}

Matrix4x4 Projector::projectionMatrix() const {
  if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
  // orthographicSize is half the height: size 10 with aspect 2 spans 40 wide by 20 high.
  const float h = orthographicSize, w = orthographicSize * aspectRatio;
  return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
}

Matrix4x4 Projector::worldToProjectorMatrix() const {
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

bool Projector::Contains(Vector3 world) const {
  // Undoing the position and rotation puts the point in projector space, where z is its depth.
  const Vector3 v = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
  if (v.z < nearClipPlane || v.z > farClipPlane) return false;
  float halfH = orthographicSize;
  // The perspective cross-section grows with depth: a field of view of 60 at depth 10 gives a half
  // height of about 5.77. Points exactly on a border count as inside.
  if (!orthographic) halfH = v.z * std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
  const float halfW = halfH * aspectRatio;
  return std::fabs(v.x) <= halfW && std::fabs(v.y) <= halfH;
}

void Projector::OnEnable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->projectors.Add(this);
}

void Projector::OnDisable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->projectors.Remove(this);
}

}  // namespace hh
