/*
 * Publishes the truck to the binding layer under string names: tuning values as fields, live state
 * as read-only lambdas, operations as methods. Getters such as gear and engineLoad read the
 * runtime values that the input and physics steps fill, so they are as fresh as the last step that
 * wrote them. The fields feed those same steps.
 */
#include "platform/vehicle/vehicle_controller.h"

namespace hh {

HH_BIND(VehicleController) {
  using V = VehicleController;
  b.field("inputSource", &V::inputSource);
  b.field("footBrakeButton", &V::footBrakeButton);
  b.field("engineRunningAtStart", &V::engineRunningAtStart);
  b.field("idleRpm", &V::idleRpm);
  b.field("maxRpm", &V::maxRpm);
  b.field("maxEngineTorque", &V::maxEngineTorque);
  b.field("launchRpm", &V::launchRpm);
  b.field("drivetrainEfficiency", &V::drivetrainEfficiency);
  b.field("gearRatios", &V::gearRatios);
  b.field("reverseGearRatio", &V::reverseGearRatio);
  b.field("finalDriveRatio", &V::finalDriveRatio);
  b.field("shiftUpRpm", &V::shiftUpRpm);
  b.field("shiftDownRpm", &V::shiftDownRpm);
  b.field("shiftTime", &V::shiftTime);
  // Divided by 3.6 before it is compared, so 1.5 km/h acts as about 0.42 m/s. The same limit
  // decides when the brakes hold a truck that nothing drives.
  b.field("standstillSpeed", &V::standstillSpeed);
  b.field("maxBrakeForce", &V::maxBrakeForce);
  // Split over the wheels flagged handbrake, or over all wheels when none is flagged: 40000 N on
  // two flagged wheels is 20000 N each.
  b.field("handbrakeForce", &V::handbrakeForce);
  b.field("engineBrakeTorque", &V::engineBrakeTorque);
  b.field("maxSteerAngle", &V::maxSteerAngle);
  b.field("highSpeedSteerAngle", &V::highSpeedSteerAngle);
  // The lock blends from maxSteerAngle to highSpeedSteerAngle as speed rises to this value: at 45
  // of 90 km/h, 35 and 8 degrees give 21.5. Zero or less applies the high-speed lock at any speed.
  b.field("steerFadeSpeed", &V::steerFadeSpeed);
  b.field("steerSpeed", &V::steerSpeed);
  b.field("steeringResponse", &V::steeringResponse);
  b.field("suspensionRestLength", &V::suspensionRestLength);
  b.field("suspensionTravel", &V::suspensionTravel);
  b.field("suspensionStiffness", &V::suspensionStiffness);
  b.field("suspensionDamping", &V::suspensionDamping);
  b.field("suspensionCompression", &V::suspensionCompression);
  b.field("tireGrip", &V::tireGrip);
  b.field("rollInfluence", &V::rollInfluence);
  b.field("rollingResistance", &V::rollingResistance);
  b.field("dragArea", &V::dragArea);
  b.field("boostTorqueFactor", &V::boostTorqueFactor);
  b.field("boostDuration", &V::boostDuration);
  b.readonly("speed", [](const V& v) { return v.speed(); });
  b.readonly("speedKmh", [](const V& v) { return v.speedKmh(); });
  b.readonly("forwardSpeed", [](const V& v) { return v.forwardSpeed(); });
  b.readonly("rpm", [](const V& v) { return v.rpm(); });
  b.readonly("engineLoad", [](const V& v) { return v.engineLoad(); });
  b.readonly("gear", [](const V& v) { return v.gear(); });
  b.readonly("engineRunning", [](const V& v) { return v.engineRunning(); });
  // Either 0 or 1, since it comes from a held button.
  b.readonly("footBrakeInput", [](const V& v) { return v.footBrakeInput(); });
  b.readonly("steerAngle", [](const V& v) { return v.steerAngle(); });
  b.readonly("lowBeamLights", [](const V& v) { return v.lowBeamLights(); });
  b.readonly("highBeamLights", [](const V& v) { return v.highBeamLights(); });
  b.readonly("extraLights", [](const V& v) { return v.extraLights(); });
  b.readonly("hazardLights", [](const V& v) { return v.hazardLights(); });
  b.readonly("leftBlinker", [](const V& v) { return v.leftBlinker(); });
  b.readonly("rightBlinker", [](const V& v) { return v.rightBlinker(); });
  b.readonly("horn", [](const V& v) { return v.horn(); });
  b.readonly("cruiseControl", [](const V& v) { return v.cruiseControl(); });
  b.readonly("boosting", [](const V& v) { return v.boosting(); });
  b.method("StartEngine", &V::StartEngine);
  b.method("StopEngine", &V::StopEngine);
  b.method("ToggleEngine", &V::ToggleEngine);
  b.method("SetSteeringResponse", &V::SetSteeringResponse);
  b.method("FlipOver", &V::FlipOver);
}

}  // namespace hh
