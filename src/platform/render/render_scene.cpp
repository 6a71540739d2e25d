/*
 * Answers questions about the scene for drawing: how much colour survives fog, in what order
 * cameras go, and which light is the sun.
 */
#include "platform/render/render_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace hh {

float RenderSettings::FogFactor(float distance) const {
  if (!fog) return 1;
  distance = std::max(0.0f, distance);
  switch (fogMode) {
    case FogMode::Linear:
      // An empty or reversed range becomes a hard step, which also avoids dividing by zero.
      if (fogEndDistance <= fogStartDistance) return distance < fogStartDistance ? 1.0f : 0.0f;
      // With start 0 and end 300, distance 75 keeps 0.75 of the colour.
      return math::Clamp01((fogEndDistance - distance) / (fogEndDistance - fogStartDistance));
    case FogMode::Exponential:
      return std::exp(-fogDensity * distance);
    case FogMode::ExponentialSquared: {
      const float d = fogDensity * distance;
      return std::exp(-d * d);
    }
  }
  return 1;
}

void RenderScene::CamerasByDepth(std::vector<Camera*>& out) const {
  out.assign(cameras.begin(), cameras.end());
  // Cameras of equal depth stay in the order they were enabled.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Light* RenderScene::Sun() const {
  Light* best = nullptr;
  // The strict comparison lets the earliest enabled light win a tie.
  for (Light* l : lights)
    if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
  return best;
}

}  // namespace hh
