#pragma once
// The truck: a Bullet raycast vehicle on the Rigidbody of the object it sits on, with an engine, an
// automatic gearbox with automatic reverse, brakes, handbrake, speed-sensitive steering and a fuel
// module (a FuelModule on the same object). It polls a VehicleInputProvider every frame: analogue
// controls drive it, one-shot requests toggle engine, lights, horn, blinkers, cruise control and the
// trailer coupling. Wheels are the VehicleWheel objects under it.
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/vehicle/engine.h"
#include "platform/vehicle/gearbox.h"
#include "platform/vehicle/mobile_input_button.h"
#include "platform/vehicle/wheel_set.h"

namespace hh {

class FuelModule;
class Rigidbody;
class TrailerCoupling;
class VehicleInputProvider;

class VehicleController : public Behaviour {
  HH_CLASS(VehicleController, Behaviour)

 public:
  // The object whose component answers the input queries; unset: the first provider in the scene.
  Ref<GameObject> inputSource;
  // The truck's own foot brake, beside whatever the provider's pedals do: held, it slows the truck and
  // holds it in either direction of travel and never engages reverse (the provider's brake at a
  // standstill does). Unset: none.
  Ref<MobileInputButton> footBrakeButton;
  bool engineRunningAtStart = true;

  // Engine.
  float idleRpm = 600;
  float maxRpm = 2200;
  float maxEngineTorque = 1000;  // Nm
  float launchRpm = 1200;
  float drivetrainEfficiency = 0.9f;
  // Gearbox.
  std::vector<float> gearRatios{3.2f, 2.2f, 1.6f, 1.25f, 1.0f};
  float reverseGearRatio = 5.0f;  // slow: about 20 km/h at the governor
  float finalDriveRatio = 4.3f;
  float shiftUpRpm = 2000;
  float shiftDownRpm = 1150;
  float shiftTime = 0.4f;
  float standstillSpeed = 1.5f;  // km/h below which a held brake engages reverse
  // Brakes, in newtons over all wheels.
  float maxBrakeForce = 60000;
  float handbrakeForce = 40000;
  // What the engine drags the driven wheels back with, at the crank, while a gear is in and nothing
  // drives: lifting off slows the truck instead of letting it roll on.
  float engineBrakeTorque = 600;  // Nm
  // Steering.
  float maxSteerAngle = 35;       // degrees of wheel lock at low speed
  float highSpeedSteerAngle = 8;  // degrees at steerFadeSpeed and above
  float steerFadeSpeed = 90;      // km/h
  float steerSpeed = 60;          // degrees per second the wheels turn
  float steeringResponse = 1;     // scales how far and how fast the wheels follow; 0 counts as 1
  // Suspension and tyres.
  float suspensionRestLength = 0.3f;
  float suspensionTravel = 0.2f;
  float suspensionStiffness = 30;
  float suspensionDamping = 4.5f;
  float suspensionCompression = 3;
  float tireGrip = 1.1f;
  float rollInfluence = 0.15f;
  // Resistance to motion.
  float rollingResistance = 0.012f;  // share of the weight
  float dragArea = 5;                // drag coefficient x frontal area, square metres
  // Extras.
  float boostTorqueFactor = 1.5f;
  float boostDuration = 3;  // seconds

  // ---- state ----
  float speed() const;  // m/s, whatever the direction
  float speedKmh() const { return speed() * 3.6f; }
  float forwardSpeed() const;  // m/s along the truck, negative backwards
  float rpm() const { return rt_.engine.rpm(); }
  float engineLoad() const { return rt_.load; }    // 0..1, what the fuel burns by
  int gear() const { return rt_.gearbox.gear(); }  // -1 reverse, 0 neutral, 1.. forward
  bool engineRunning() const { return rt_.running; }
  float steerAngle() const { return rt_.steerDegrees; }
  float throttleInput() const { return rt_.throttle; }
  float brakeInput() const { return rt_.brake; }
  float footBrakeInput() const { return rt_.footBrake; }
  // The brake the pedals apply after automatic reverse, 0..1 (the trailer brakes with it).
  float appliedBrake() const { return rt_.command.brake; }
  bool lowBeamLights() const { return rt_.lights.lowBeam; }
  bool highBeamLights() const { return rt_.lights.highBeam; }
  bool extraLights() const { return rt_.lights.extra; }
  bool hazardLights() const { return rt_.lights.hazard; }
  bool leftBlinker() const { return rt_.lights.leftBlinker; }
  bool rightBlinker() const { return rt_.lights.rightBlinker; }
  bool horn() const { return rt_.lights.horn; }
  bool cruiseControl() const { return rt_.cruise; }
  bool boosting() const { return rt_.boostLeft > 0; }
  FuelModule* fuel() const;
  Rigidbody* rigidbody() const;

  // ---- operations ----
  void StartEngine();  // refused with an empty tank
  void StopEngine();
  void ToggleEngine();
  void SetSteeringResponse(float response);
  void FlipOver();  // puts a truck lying on its side back on its wheels

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  struct Lights {
    bool lowBeam = false, highBeam = false, extra = false, hazard = false;
    bool leftBlinker = false, rightBlinker = false, horn = false;
  };
  // Runtime values; a copy of the truck starts from scratch.
  struct Runtime {
    std::unique_ptr<WheelSet> wheels;
    Engine engine;
    Gearbox gearbox;
    GearboxSettings gears;
    PedalCommand command;
    Lights lights;
    bool running = false;
    float throttle = 0, brake = 0, steering = 0, handbrake = 0, clutch = 0, footBrake = 0;
    float steerDegrees = 0;
    float load = 0;  // share of full power the last step used
    float boostLeft = 0;
    bool cruise = false;
    float cruiseSpeed = 0;
    Ref<GameObject> foundSource;  // provider found when inputSource is unset
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  };

  VehicleInputProvider* Provider();
  void ReadAxes(VehicleInputProvider& in);
  void ReadFootBrake();
  void ReadControls(VehicleInputProvider& in);
  void ReadRequests(VehicleInputProvider& in);
  void ToggleBlinker(bool left);
  bool EnsureWheels();
  EngineSettings engineSettings() const;
  // Refreshed from the fields each step; assigning the ratios reuses the list's storage.
  const GearboxSettings& gearboxSettings();
  float DriveWheelRadius() const;
  float CruiseThrottle(float speedNow) const;
  void UpdateDriveTrain(float dt);
  float EngineBrakeForce(float driveForce) const;
  void ApplyWheelForces(float dt);
  void ApplySteering(float dt);
  void ApplyResistance();
  void BurnFuel(float dt);

  Runtime rt_;
};

}  // namespace hh
