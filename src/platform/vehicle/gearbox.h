#pragma once
// An automatic gearbox with automatic reverse. Forward gears change by engine speed; each change
// takes shiftTime with no drive. At a standstill a held brake engages reverse, and while in reverse
// the two pedals swap roles, so one pedal drives backwards.
#include <vector>

namespace hh {

struct GearboxSettings {
  std::vector<float> ratios{3.2f, 2.2f, 1.6f, 1.25f, 1.0f};
  float reverseRatio = 5.0f;
  float finalDrive = 4.3f;
  float shiftUpRpm = 2000;
  float shiftDownRpm = 1150;
  float shiftTime = 0.4f;  // seconds without drive while a gear changes
};

class Gearbox {
 public:
  static constexpr int kReverse = -1;
  static constexpr int kNeutral = 0;

  int gear() const { return gear_; }  // -1 reverse, 0 neutral, 1..n forward
  bool shifting() const { return shiftLeft_ > 0; }
  // Engine turns per wheel turn in the current gear, negative in reverse; 0 in neutral.
  float RatioOf(const GearboxSettings& s, int gear) const;
  // The ratio that carries drive now: 0 in neutral and while a change is under way.
  float driveRatio(const GearboxSettings& s) const { return shifting() ? 0.0f : RatioOf(s, gear_); }

  // Changes to the gear (clamped to the box); a real change starts the shift time.
  void Engage(const GearboxSettings& s, int gear);
  // Automatic changes between forward gears; wheelRpm is the driven wheels' speed (any sign).
  void Update(const GearboxSettings& s, float wheelRpm, float dt);

 private:
  int gear_ = kNeutral;
  float shiftLeft_ = 0;
};

// What the pedals ask of the drive train once automatic reverse has had its say.
struct PedalCommand {
  bool reverse = false;  // drive backwards
  float drive = 0;       // 0..1 towards the chosen direction
  float brake = 0;       // 0..1
};

// forwardSpeed in m/s along the vehicle (negative rolling back); standstill in m/s.
PedalCommand ResolvePedals(float throttle, float brake, float forwardSpeed, bool inReverse, float standstill);

}  // namespace hh
