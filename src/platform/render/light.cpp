/*
 * Publishes the light's settings by name, keeps it listed in the render scene while enabled, and
 * computes how strongly it reaches a point from distance and cone, leaving colour and intensity to
 * finalColor.
 */
#include "platform/render/light.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace hh {

HH_BIND(Light) {
  b.enumeration(
      "type", &Light::type,
      {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}});
  b.field("color", &Light::color);
  b.field("intensity", &Light::intensity);
  b.field("range", &Light::range);
  b.field("spotAngle", &Light::spotAngle);
  b.enumeration("shadows", &Light::shadows,
                {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
  b.field("shadowStrength", &Light::shadowStrength);
  b.field("cullingMask", &Light::cullingMask);
  b.readonly("finalColor", [](const Light& l) { return l.finalColor(); });
}

Vector3 Light::direction() const {
  return transform().forward();
}

float Light::AttenuationAt(Vector3 world) const {
  if (type == LightType::Directional) return 1;
  const Vector3 toPoint = world - transform().position();
  const float distance = toPoint.magnitude();
  // Testing the range first also keeps the division below from meeting zero.
  if (range <= 0 || distance >= range) return 0;
  // Smooth quadratic fall to exactly 0 at range, as a forward shader evaluates it.
  const float t = distance / range;
  // At half the range this gives 0.75 squared, 0.5625.
  float a = (1 - t * t) * (1 - t * t);
  // At the light's own position there is no direction to measure, so the cone is skipped.
  if (type == LightType::Spot && distance > 0) {
    const float angle = Vector3::Angle(direction(), toPoint);
    const float half = spotAngle * 0.5f;
    if (angle >= half) return 0;
    // The outer fifth of the half angle fades: a 30 degree cone is full up to 12 degrees off axis
    // and 0 at 15.
    a *= math::SmoothStep(0, 1, (half - angle) / std::max(half * 0.2f, 1e-3f));
  }
  return a;
}

void Light::OnEnable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->lights.Add(this);
}

// The scene was given a bare pointer, so it must be taken back here.
void Light::OnDisable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->lights.Remove(this);
}

}  // namespace hh
