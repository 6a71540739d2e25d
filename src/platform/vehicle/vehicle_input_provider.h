#pragma once
// What a vehicle polls every frame to be driven: analogue controls and one-shot requests. Any component
// can drive a vehicle by deriving from this interface next to its behaviour base; the vehicle finds it
// on the object named in its inputSource field.
namespace hh {

class VehicleInputProvider {
 public:
  // ShiftInto() result meaning "no particular gear requested".
  static constexpr int kNoGearRequested = -999;

  virtual ~VehicleInputProvider() = default;

  virtual float Steering() = 0;   // -1 full left .. +1 full right (tilt may go beyond)
  virtual float Throttle() = 0;   // 0..1
  virtual float Brakes() = 0;     // 0..1
  virtual float Handbrake() = 0;  // 0..1
  // What a provider does not drive answers released, no gear and no request.
  virtual float Clutch() { return 0; }  // 0..1
  virtual int ShiftInto() { return kNoGearRequested; }

  // One-shot requests: true in the one frame the request was made.
  virtual bool EngineStartStop() { return false; }
  virtual bool ExtraLights() { return false; }
  virtual bool HighBeamLights() { return false; }
  virtual bool LowBeamLights() { return false; }
  virtual bool HazardLights() { return false; }
  virtual bool Horn() { return false; }
  virtual bool LeftBlinker() { return false; }
  virtual bool RightBlinker() { return false; }
  virtual bool ShiftUp() { return false; }
  virtual bool ShiftDown() { return false; }
  virtual bool TrailerAttachDetach() { return false; }
  virtual bool FlipOver() { return false; }
  virtual bool Boost() { return false; }
  virtual bool CruiseControl() { return false; }
};

}  // namespace hh
