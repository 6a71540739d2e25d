// Steering wheel and column. The rim's top sits just under the cluster so the dials show through
// its upper opening; a coloured band at the top of the rim shows how far it is turned.
#include <cmath>
#include <vector>

#include "content/art/cab_interior_parts.h"

namespace hh::art::cab {
namespace {

constexpr float kRimRadius = 0.22f;
constexpr float kGripRadius = 0.022f;
constexpr float kColumnPitch = 35;  // degrees the column dips into the dash
constexpr float kRimTopAhead = 0.7f, kRimTopBelow = 0.145f;

// A ring of `radius` around local Z, its tube `tube` thick.
void AddRing(MeshBuilder& b, float radius, float tube, const Xform& at) {
  constexpr int kSides = 8;
  std::vector<RevolveRing> rings;
  for (int k = 0; k <= kSides; ++k) {
    const float a = 2 * math::kPi * static_cast<float>(k) / kSides;
    rings.push_back({radius + tube * std::cos(a), tube * std::sin(a), {std::cos(a), std::sin(a)}, 0});
  }
  b.AddRevolve(rings, 32, at * Xform::At(Vector3::zero(), Vector3{90, 0, 0}));
}

}  // namespace

Pose WheelPoseOf(const CabLayout& c) {
  const Quaternion tilt = Quaternion::Euler(kColumnPitch, 0, 0);
  const Vector3 rimTop = c.eye + Vector3{0, -kRimTopBelow, kRimTopAhead};
  return {rimTop - tilt * Vector3{0, kRimRadius, 0}, tilt};
}

void AddSteeringColumn(MeshBuilder& b, const Pose& wheel) {
  b.SetMaterial(kCabTrimSlot);
  b.SetColor(colours::kPlastic);
  const Vector3 axis = wheel.rotation * Vector3::forward();
  const Quaternion along = Quaternion::FromToRotation(Vector3::up(), axis);
  b.AddCylinder(0.04f, 0.42f, 12, Xform::At(wheel.position + axis * 0.25f, along));
  b.AddBox({0.14f, 0.12f, 0.22f}, Xform::At(wheel.position + axis * 0.4f, wheel.rotation), 0.03f);
}

MeshData BuildSteeringWheel() {
  MeshBuilder b("steeringWheel");
  b.SetMaterial(kCabTrimSlot);
  b.SetColor(colours::kGrip);
  AddRing(b, kRimRadius, kGripRadius, {});
  // Four spokes, the upper pair close enough to the top to show over the dash.
  b.SetColor(colours::kPlastic);
  for (float deg : {55.0f, -55.0f, 150.0f, -150.0f}) {
    const Quaternion turn = Quaternion::AngleAxis(deg, Vector3::forward());
    b.AddBox({0.045f, kRimRadius - 0.06f, 0.018f},
             Xform::At(turn * Vector3{0, (kRimRadius + 0.06f) * 0.5f, 0.01f}, turn));
  }
  b.AddCylinder(0.085f, 0.07f, 16, Xform::At({0, 0, 0.02f}, Vector3{90, 0, 0}));  // hub
  b.SetColor(colours::kDashTop);
  b.AddCylinder(0.075f, 0.02f, 16, Xform::At({0, 0, -0.02f}, Vector3{90, 0, 0}));  // horn pad
  b.SetColor(colours::kBezel);
  b.AddCylinder(0.02f, 0.006f, 10, Xform::At({0, 0, -0.032f}, Vector3{90, 0, 0}));
  // The band at the top of the rim, slightly fatter than the grip.
  b.SetColor(colours::kMarker);
  b.AddBox({0.02f, 1.7f * kGripRadius, 1.7f * kGripRadius}, Xform::At({0, kRimRadius, 0}));
  return b.Build();
}

}  // namespace hh::art::cab
