/*
 * Converts points between world, viewport and screen, builds the camera's matrices and finds the
 * main camera. The viewport runs from 0 to 1 across the camera's rect, and z carries the depth
 * along the view direction through each conversion. HalfExtents gives projection and point
 * conversions the same view size, and the screen functions go through the viewport ones. Enabled
 * cameras enter themselves in the RenderScene, where MainCamera looks first.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace hh {

std::string FieldTraits<Rect>::Print(const Rect& r, const PathResolver*) {
  return "(" + text::FromFloat(r.x) + ", " + text::FromFloat(r.y) + ", " + text::FromFloat(r.width) + ", " +
         text::FromFloat(r.height) + ")";
}

bool FieldTraits<Rect>::Parse(Rect& r, std::string_view s, const PathResolver*) {
  // x, y, z and w stand for x, y, width and height. When the text does not parse, r keeps its
  // value.
  auto q = text::ToQuaternion(s);  // four numbers, read as written
  if (!q) return false;
  r = {q->x, q->y, q->z, q->w};
  return true;
}

HH_BIND(Camera) {
  b.field("fieldOfView", &Camera::fieldOfView);
  b.field("orthographic", &Camera::orthographic);
  b.field("orthographicSize", &Camera::orthographicSize);
  b.field("nearClipPlane", &Camera::nearClipPlane);
  b.field("farClipPlane", &Camera::farClipPlane);
  b.field("depth", &Camera::depth);
  b.enumeration("clearFlags", &Camera::clearFlags,
                {{"Skybox", CameraClearFlags::Skybox},
                 {"SolidColor", CameraClearFlags::SolidColor},
                 {"Depth", CameraClearFlags::Depth},
                 {"Nothing", CameraClearFlags::Nothing}});
  b.field("backgroundColor", &Camera::backgroundColor);
  b.field("cullingMask", &Camera::cullingMask);
  b.field("rect", &Camera::rect);
  b.readonly("aspect", [](const Camera& c) { return c.aspect(); });
  b.readonly("pixelWidth", [](const Camera& c) { return c.pixelWidth(); });
  b.readonly("pixelHeight", [](const Camera& c) { return c.pixelHeight(); });
  b.method("SetFieldOfView", &Camera::SetFieldOfView);
  b.method("SetOrthographicSize", &Camera::SetOrthographicSize);
}

float Camera::pixelWidth() const {
  return float(world().app.screenWidth) * rect.width;
}
float Camera::pixelHeight() const {
  return float(world().app.screenHeight) * rect.height;
}

Rect Camera::pixelRect() const {
  const float w = float(world().app.screenWidth), h = float(world().app.screenHeight);
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  const float h = pixelHeight();
  // A rect or screen without height counts as square, which avoids a division by zero.
  return h > 0 ? pixelWidth() / h : 1.0f;
}

// Orthographic extents are in world units at any depth; perspective ones are for depth 1 and must
// be multiplied by the depth. A field of view of 60 degrees gives tan(30) = 0.577 for y and, at
// 16:9, 1.026 for x.
Vector2 Camera::HalfExtents() const {
  if (orthographic) return {orthographicSize * aspect(), orthographicSize};
  const float t = std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
  return {t * aspect(), t};
}

Matrix4x4 Camera::projectionMatrix() const {
  if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
  const Vector2 half = HalfExtents();
  return Matrix4x4::Orthographic(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The object's scale is left out, so a scaled camera object does not stretch the view.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  // Into camera space, then divided by the half extents to give -1..1, then moved to 0..1. With a
  // 60 degree view, a point 10 ahead and 5.77 up has 0.577 / 0.577 = 1, so y = 1, the top edge.
  // Behind the camera the negative depth mirrors x and y, so callers must check the sign of z.
  const Vector3 v = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
  const Vector2 half = HalfExtents();
  // Perspective divides by the depth; a point on the camera plane has no image and maps to the centre.
  const float scale = orthographic ? 1.0f : (std::fabs(v.z) > 1e-6f ? 1.0f / v.z : 0.0f);
  const float nx = half.x > 0 ? v.x * scale / half.x : 0;
  const float ny = half.y > 0 ? v.y * scale / half.y : 0;
  return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector2 half = HalfExtents();
  const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
  // Undoes the perspective divide. At depth 0 each perspective viewport point therefore lands on
  // the camera's position.
  const float scale = orthographic ? 1.0f : viewport.z;
  const Vector3 v{nx * half.x * scale, ny * half.y * scale, viewport.z};
  return transform().position() + transform().rotation() * v;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Rect r = pixelRect();
  // An empty rect gives 0 instead of dividing by zero. For a rect covering the right half of a
  // 1920 wide screen, x = 1440 gives (1440 - 960) / 960 = 0.5.
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0,
          screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  // The ray starts on the near plane, not at the camera. The perspective direction is taken
  // through depth 1, so it does not depend on how small nearClipPlane is.
  const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  const Vector3 dir = orthographic
                          ? transform().forward()
                          : (ViewportToWorldPoint({viewport.x, viewport.y, 1.0f}) - transform().position());
  return {nearPoint, dir.normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
  // Without a RenderScene the camera is not registered, and MainCamera has to search by tag.
  if (auto* scene = world().GetSystem<RenderScene>()) scene->cameras.Add(this);
}

void Camera::OnDisable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->cameras.Remove(this);
}

Camera* MainCamera(World& world) {
  constexpr std::string_view kTag = "MainCamera";
  if (const auto* scene = world.GetSystem<RenderScene>()) {
    for (Camera* c : scene->cameras)
      if (c->CompareTag(kTag)) return c;
    // With a registry the answer is final: the tag search below is not tried.
    return nullptr;
  }
  // No registry: search the tagged objects.
  std::vector<GameObject*> tagged;
  world.FindGameObjectsWithTag(kTag, tagged);
  // This search can also meet disabled cameras, which OnDisable takes out of the registry, hence
  // the test of enabled().
  for (GameObject* o : tagged)
    if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
  return nullptr;
}

}  // namespace hh
