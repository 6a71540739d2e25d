#pragma once
// What each quality level (Application::qualityLevel, 0..5) costs: shadow reach and map size, draw
// distance, anti-aliasing and particle budget. The menu stores levels 1..4.
#include "platform/core/application.h"

namespace hh {

class Camera;

struct QualityLevel {
  const char* name;
  bool shadows;
  float shadowDistance;  // metres from the camera that get shadows
  int shadowResolution;  // shadow map side in pixels
  int shadowTaps;        // shadow-map comparisons per fragment (1: a 2x2 footprint, 4: a soft 4x4 one)
  float drawDistance;    // far limit of drawing, metres
  int antiAliasing;      // MSAA samples (0 = off)
  float particleBudget;  // share of each system's max particles drawn
  bool instancing;       // instanced terrain and trees allowed
};

inline constexpr int kQualityLevelCount = 6;

// Levels below 0 or above 5 read as the nearest level.
const QualityLevel& QualityFor(int level);
inline const QualityLevel& CurrentQuality(const Application& app) {
  return QualityFor(app.qualityLevel);
}
// The camera's far plane limited by the level's draw distance.
float EffectiveDrawDistance(const Camera& camera, const Application& app);

}  // namespace hh
