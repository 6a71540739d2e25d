/*
 * Chooses forward gears from wheel speed and sorts the two pedals into drive and brake. Update
 * gets engine speed through RatioOf and moves one gear at a time through Engage, whose timer holds
 * off the next change. ResolvePedals keeps no state: it takes the current direction and returns
 * the wanted one.
 */
#include "platform/vehicle/gearbox.h"

#include <cmath>

#include "platform/core/math.h"

namespace hh {

float Gearbox::RatioOf(const GearboxSettings& s, int gear) const {
  if (gear == kReverse) return -s.reverseRatio * s.finalDrive;
  if (gear <= kNeutral || gear > int(s.ratios.size())) return 0;
  return s.ratios[size_t(gear - 1)] * s.finalDrive;
}

void Gearbox::Engage(const GearboxSettings& s, int gear) {
  gear = math::Clamp(gear, kReverse, int(s.ratios.size()));
  if (gear == gear_) return;
  gear_ = gear;
  shiftLeft_ = s.shiftTime;
}

void Gearbox::Update(const GearboxSettings& s, float wheelRpm, float dt) {
  if (shiftLeft_ > 0) {
    shiftLeft_ -= dt;
    return;
  }
  if (gear_ < 1) return;
  const float engineRpm = std::fabs(wheelRpm) * RatioOf(s, gear_);
  // With the default ratios, leaving first at 2000 rpm lands second at 2000 * 2.2 / 3.2 = 1375,
  // above shiftDownRpm, so the box does not shift straight back.
  if (engineRpm > s.shiftUpRpm && gear_ < int(s.ratios.size())) {
    Engage(s, gear_ + 1);
  } else if (engineRpm < s.shiftDownRpm && gear_ > 1) {
    Engage(s, gear_ - 1);
  }
}

PedalCommand ResolvePedals(float throttle, float brake, float forwardSpeed, bool inReverse,
                           float standstill) {
  PedalCommand c;
  c.reverse = inReverse;
  // Both pedals pressed at a standstill keep the current direction.
  if (std::fabs(forwardSpeed) < standstill) {
    if (!inReverse && brake > 0 && throttle <= 0) c.reverse = true;
    if (inReverse && throttle > 0 && brake <= 0) c.reverse = false;
  }
  c.drive = math::Clamp01(c.reverse ? brake : throttle);
  c.brake = math::Clamp01(c.reverse ? throttle : brake);
  return c;
}

}  // namespace hh
