#pragma once
// The engine loops are recorded at fixed engine speeds: play a loop at pitch = rpm / its rpm.
#include <cstdint>
#include <vector>

namespace hh::sound {

inline constexpr float kEngineIdleRpm = 720.0f;   // EngineIdle is this speed at pitch 1
inline constexpr float kEngineLoadRpm = 1800.0f;  // EngineLoad is this speed at pitch 1
inline constexpr int kEngineCylinders = 6;        // four-stroke straight six

// A four-stroke fires every cylinder once per two turns of the crank.
constexpr float FiringFrequency(float rpm) {
  return rpm / 60.0f * float(kEngineCylinders) / 2.0f;
}
constexpr float IdlePitchForRpm(float rpm) {
  return rpm / kEngineIdleRpm;
}
constexpr float LoadPitchForRpm(float rpm) {
  return rpm / kEngineLoadRpm;
}

}  // namespace hh::sound
