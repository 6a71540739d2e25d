#pragma once
// A trailer: a body on free-rolling VehicleWheel wheels with a coupling point a truck's
// TrailerCoupling hooks onto. Coupled, it brakes with the truck; left alone, its parking brake holds.
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/vehicle/wheel_set.h"

namespace hh {

class Rigidbody;

class Trailer : public Behaviour {
  HH_CLASS(Trailer, Behaviour)

 public:
  Vector3 couplingPoint{0, 1.2f, 5};  // the kingpin or drawbar eye, in the trailer's local space
  float maxBrakeForce = 40000;        // newtons over all wheels
  float rollingResistance = 0.012f;   // share of the weight
  float suspensionRestLength = 0.3f;
  float suspensionTravel = 0.2f;
  float suspensionStiffness = 30;
  float suspensionDamping = 4.5f;
  float suspensionCompression = 3;
  float tireGrip = 1.1f;
  float rollInfluence = 0.15f;

  Vector3 couplingWorldPoint() const { return transform().TransformPoint(couplingPoint); }
  bool coupled() const { return rt_.coupled; }
  float brake() const { return rt_.brake; }
  Rigidbody* rigidbody() const;

  // ---- used by the coupling ----
  void SetCoupled(bool on);
  void SetBrake(float amount) { rt_.brake = math::Clamp01(amount); }

  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  struct Runtime {
    std::unique_ptr<WheelSet> wheels;
    bool coupled = false;
    float brake = 0;
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  };
  bool EnsureWheels();
  void ApplyRollingResistance();

  Runtime rt_;
};

}  // namespace hh
