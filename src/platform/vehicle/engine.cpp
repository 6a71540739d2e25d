#include "platform/vehicle/engine.h"

#include <algorithm>
#include <array>

#include "platform/core/math.h"

namespace hh {

namespace {
struct CurvePoint {
  float rpmShare;  // of maxRpm
  float torqueShare;
};
// A turbo diesel: strong from low speed, flat in the middle, falling off towards the governor.
float CurveShare(float rpmShare) {
  static const std::array<CurvePoint, 7> kCurve = {{{0.0f, 0.35f},
                                                    {0.27f, 0.62f},
                                                    {0.45f, 0.95f},
                                                    {0.55f, 1.0f},
                                                    {0.68f, 1.0f},
                                                    {0.85f, 0.86f},
                                                    {1.0f, 0.68f}}};
  if (rpmShare <= kCurve.front().rpmShare) return kCurve.front().torqueShare;
  for (size_t i = 1; i < kCurve.size(); ++i) {
    const CurvePoint& a = kCurve[i - 1];
    const CurvePoint& b = kCurve[i];
    if (rpmShare <= b.rpmShare)
      return math::Lerp(a.torqueShare, b.torqueShare, (rpmShare - a.rpmShare) / (b.rpmShare - a.rpmShare));
  }
  return kCurve.back().torqueShare;
}
// The best power the curve gives, as a share of peak torque x maxRpm.
float BestPowerShare() {
  static const float kBest = [] {
    float best = 0;
    for (int i = 0; i <= 100; ++i) best = std::max(best, CurveShare(float(i) / 100) * float(i) / 100);
    return best;
  }();
  return kBest;
}
// Over this many rpm past maxRpm the governor takes the torque away.
constexpr float kGovernorBand = 60;
}  // namespace

float Engine::TorqueAt(const EngineSettings& s, float rpm) {
  if (s.maxRpm <= 0 || rpm < 0) return 0;
  const float governor = 1.0f - math::Clamp01((rpm - s.maxRpm) / kGovernorBand);
  return s.peakTorque * CurveShare(std::min(rpm / s.maxRpm, 1.0f)) * governor;
}

float Engine::Load(const EngineSettings& s, float throttle) const {
  if (s.maxRpm <= 0 || s.peakTorque <= 0) return 0;
  const float best = s.peakTorque * s.maxRpm * BestPowerShare();
  return math::Clamp01(TorqueAt(s, rpm_) * rpm_ * math::Clamp01(throttle) / best);
}

void Engine::Update(const EngineSettings& s, bool running, float coupledRpm, float throttle, float dt) {
  float target = 0;
  if (running) {
    const float free = math::Lerp(s.idleRpm, s.launchRpm, math::Clamp01(throttle));
    target = std::clamp(std::max(coupledRpm, free), s.idleRpm, s.maxRpm + kGovernorBand);
  }
  rpm_ = math::MoveTowards(rpm_, target, s.rpmRate * dt);
}

}  // namespace hh
