#pragma once
// A diesel engine as the truck needs it: a torque curve, engine speed that follows the wheels in gear
// and slips up towards launch speed when pulling away, and the share of full power in use (what the
// fuel module burns by).
namespace hh {

struct EngineSettings {
  float idleRpm = 600;
  float maxRpm = 2200;      // the governor cuts torque above this
  float peakTorque = 1000;  // Nm at the top of the curve
  float launchRpm = 1200;   // where the coupling lets the engine run while pulling away
  float rpmRate = 2500;     // how fast the engine speed can change, rpm per second
};

class Engine {
 public:
  // Full-throttle torque at that speed, Nm.
  static float TorqueAt(const EngineSettings& s, float rpm);
  // Share of the engine's best power the given throttle asks for at the current speed, 0..1.
  float Load(const EngineSettings& s, float throttle) const;

  void Start(const EngineSettings& s) { rpm_ = s.idleRpm; }
  // coupledRpm: what the wheels turn the engine at through the gearbox (0 in neutral).
  void Update(const EngineSettings& s, bool running, float coupledRpm, float throttle, float dt);
  float rpm() const { return rpm_; }

 private:
  float rpm_ = 0;
};

}  // namespace hh
