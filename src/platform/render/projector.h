#pragma once
// A projector casts its material ("_ShadowTex" pattern, "_FalloffTex" fade with distance) onto the
// geometry inside its frustum: neon under a truck, blob shadows.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace hh {

class Projector : public Behaviour {
  HH_CLASS(Projector, Behaviour)

 public:
  MaterialPtr material;
  float fieldOfView = 60;
  float aspectRatio = 1;
  bool orthographic = false;
  float orthographicSize = 10;
  float nearClipPlane = 0.1f;
  float farClipPlane = 100;
  int ignoreLayers = 0;  // layer bits not projected onto

  // Clip matrices of the projector's frustum (left-handed, looking along +Z).
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToProjectorMatrix() const;
  // True when the world point lies inside the frustum.
  bool Contains(Vector3 world) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hh
