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
  virtual float Clutch() = 0;     // 0..1
  virtual int ShiftInto() = 0;    // a gear to engage, or kNoGearRequested

  // One-shot requests: true in the one frame the request was made.
  virtual bool EngineStartStop() = 0;
  virtual bool ExtraLights() = 0;
  virtual bool HighBeamLights() = 0;
  virtual bool LowBeamLights() = 0;
  virtual bool HazardLights() = 0;
  virtual bool Horn() = 0;
  virtual bool LeftBlinker() = 0;
  virtual bool RightBlinker() = 0;
  virtual bool ShiftUp() = 0;
  virtual bool ShiftDown() = 0;
  virtual bool TrailerAttachDetach() = 0;
  virtual bool FlipOver() = 0;
  virtual bool Boost() = 0;
  virtual bool CruiseControl() = 0;
};

}  // namespace hh
