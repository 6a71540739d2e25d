#pragma once
// A camera: projection, viewport and the conversions between world, viewport and screen points.
// Left-handed view looking along the object's +Z; GL clip space (depth -1..1); screen pixels with the
// origin at the bottom left, as touches report them.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/ray.h"

namespace hh {

class World;

// A rectangle in viewport units (0..1) or pixels.
struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
};

template <>
struct FieldTraits<Rect> {
  static constexpr const char* kName = "Rect";
  static std::string Print(const Rect& r, const PathResolver*);
  static bool Parse(Rect& r, std::string_view s, const PathResolver*);
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
  HH_CLASS(Camera, Behaviour)

 public:
  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // cameras draw in rising depth order
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
  int cullingMask = -1;  // layer bits drawn
  Rect rect;             // viewport, 0..1 of the screen

  // The screen the camera draws to (the application's screen size).
  float pixelWidth() const;
  float pixelHeight() const;
  Rect pixelRect() const;
  float aspect() const;  // width / height of the pixel rect

  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;  // position and rotation only; scale ignored

  // x, y in viewport units (0..1 over the camera's rect), z = distance in front of the camera.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // x, y in screen pixels, z = distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point (z of the point ignored).
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // Field-of-view setters the inspector and scripts reach by name.
  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  void SetOrthographicSize(float size) { orthographicSize = size; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half extents of the view at distance 1 (perspective) or in world units (orthographic).
  Vector2 HalfExtents() const;
};

// The enabled camera whose object is tagged "MainCamera" (the first registered), else null.
Camera* MainCamera(World& world);

}  // namespace hh
