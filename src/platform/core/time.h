#pragma once
// Frame time as behaviours read it. During physics steps deltaTime reads the fixed step.
#include <cstdint>

namespace hh {

struct Time {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1;
  double time = 0;  // scaled seconds since start
  double unscaledTime = 0;
  double fixedTime = 0;
  double realtimeSinceStartup = 0;
  uint64_t frameCount = 0;
  int targetFrameRate = -1;  // -1: as fast as the platform allows
  bool inFixedStep = false;
  float frameDeltaTime = 0;  // the frame's scaled delta, also while inside a physics step
};

}  // namespace hh
