#pragma once
// A light the forward renderer adds up per object: one directional sun plus nearby point and spot lights.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace hh {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
  HH_CLASS(Light, Behaviour)

 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;      // point and spot
  float spotAngle = 30;  // full cone angle, degrees
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1;
  int cullingMask = -1;

  // Colour times intensity, what the shader receives.
  Color finalColor() const { return color * intensity; }
  // Direction the light travels (the object's forward); meaningful for directional and spot lights.
  Vector3 direction() const;
  // 1 at the light falling to 0 at range (point and spot, spot cone included); 1 for directional.
  float AttenuationAt(Vector3 world) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hh
