// Dashboard and instruments, laid out from the driver's eye: the dash top stays low in the view so
// the road ahead is clear, and the dials sit where the wheel's upper opening frames them.
#include <cmath>

#include "content/art/cab_interior_parts.h"

namespace hh::art::cab {
namespace {

// Angles below the eye's level line, in degrees: the dash's far edge, the binnacle's lip, the dials.
constexpr float kDashTopDrop = 13;
constexpr float kBinnacleDrop = 9.8f;  // taken at the binnacle's far top edge
constexpr float kDialDrop = 15.6f;
constexpr float kFaceAhead = 0.84f;  // the cluster face and the dash's near edge, ahead of the eye
constexpr float kDialRadius = 0.043f;

float Below(float ahead, float degrees) {
  return ahead * std::tan(degrees * math::kDeg2Rad);
}

// A dial facing `toward`: bezel, face, ticks over 240 degrees (the last ones red on the rev dial)
// and a resting needle.
void AddDial(MeshBuilder& b, Vector3 centre, Vector3 toward, int ticks, int redTicks) {
  const Quaternion facing = Quaternion::LookRotation(-toward, Vector3::up());
  const Xform at = Xform::At(centre, facing);
  const Quaternion discAxis = Quaternion::Euler(90, 0, 0);  // disc along local Z, face toward -Z
  b.SetColor(colours::kBezel);
  b.AddCylinder(kDialRadius + 0.008f, 0.012f, 20, at * Xform::At({0, 0, 0.004f}, discAxis));
  b.SetColor(colours::kDialFace);
  b.AddCylinder(kDialRadius, 0.01f, 20, at * Xform::At({0, 0, -0.004f}, discAxis));
  for (int i = 0; i < ticks; ++i) {
    const float deg = -120 + 240.0f * static_cast<float>(i) / static_cast<float>(ticks - 1);
    b.SetColor(i >= ticks - redTicks ? colours::kRedZone : colours::kTick);
    const Quaternion turn = Quaternion::AngleAxis(-deg, Vector3::forward());
    const Vector3 p = turn * Vector3{0, kDialRadius * 0.78f, -0.011f};
    b.AddBox({0.004f, 0.013f, 0.003f}, at * Xform::At(p, turn));
  }
  b.SetColor(colours::kNeedle);
  const Quaternion rest = Quaternion::AngleAxis(100, Vector3::forward());
  b.AddBox({0.004f, kDialRadius * 0.8f, 0.003f},
           at * Xform::At(rest * Vector3{0, kDialRadius * 0.35f, -0.014f}, rest));
  b.SetColor(colours::kBezel);
  b.AddCylinder(0.007f, 0.01f, 8, at * Xform::At({0, 0, -0.014f}, discAxis));
}

void AddWarningLamps(MeshBuilder& b, Vector3 centre) {
  static const Color kLamps[] = {
      {0.2f, 0.85f, 0.3f}, {0.95f, 0.7f, 0.1f}, {0.9f, 0.15f, 0.1f}, {0.2f, 0.5f, 0.95f}};
  for (int i = 0; i < 4; ++i) {
    b.SetColor(kLamps[i]);
    b.AddBox({0.012f, 0.008f, 0.004f}, Xform::At(centre + Vector3{-0.027f + 0.018f * i, 0, 0}));
  }
}

void AddCluster(MeshBuilder& b, const CabLayout& c, float dashTop) {
  const Vector3& e = c.eye;
  constexpr float kDepth = 0.16f;
  const float lipY = e.y - Below(kFaceAhead + kDepth, kBinnacleDrop) - 0.012f;
  const float backZ = e.z + kFaceAhead, frontZ = backZ + kDepth;
  b.SetColor(colours::kPlastic);
  b.AddBox({0.44f, lipY - dashTop + 0.02f, frontZ - backZ},
           Xform::At({e.x, (lipY + dashTop) * 0.5f - 0.01f, (backZ + frontZ) * 0.5f}), 0.02f);
  b.SetColor(colours::kDashTop);
  b.AddBox({0.46f, 0.02f, 0.07f}, Xform::At({e.x, lipY, backZ - 0.015f}), 0.006f);  // visor lip
  const Vector3 mid{e.x, e.y - Below(kFaceAhead, kDialDrop), backZ - 0.006f};
  b.SetColor(colours::kDialFace);
  b.AddBox({0.34f, 0.12f, 0.006f}, Xform::At(mid + Vector3{0, 0, 0.002f}));
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 centre = mid + Vector3{side * 0.085f, 0, 0};
    AddDial(b, centre, (e - centre).normalized(), side < 0 ? 13 : 11, side < 0 ? 0 : 3);
  }
  AddWarningLamps(b, mid + Vector3{0, -0.045f, -0.006f});
}

// Radio with a lit display and a row of switches, right of the cluster toward the passenger.
void AddCentreStack(MeshBuilder& b, const CabLayout& c, float dashTop) {
  const Vector3& e = c.eye;
  const Vector3 radio{e.x + 0.45f, dashTop + 0.025f, e.z + kFaceAhead + 0.2f};
  const Xform tilt = Xform::At(radio, Vector3{-25, 0, 0});
  b.SetColor(colours::kPlastic);
  b.AddBox({0.36f, 0.07f, 0.16f}, tilt, 0.015f);
  b.SetColor(colours::kDisplay);
  b.AddBox({0.2f, 0.03f, 0.004f}, tilt * Xform::At({-0.04f, 0.008f, -0.081f}));
  b.SetColor(colours::kBezel);
  for (int i = 0; i < 2; ++i)
    b.AddCylinder(0.016f, 0.01f, 10, tilt * Xform::At({0.11f, 0.01f - 0.03f * i, -0.08f}, Vector3{90, 0, 0}));
  b.SetColor(colours::kRubber);
  for (int i = 0; i < 6; ++i) {
    b.AddBox({0.026f, 0.012f, 0.04f},
             Xform::At({e.x + 0.27f + 0.04f * i, dashTop + 0.006f, e.z + kFaceAhead + 0.07f}), 0.003f);
  }
}

}  // namespace

void AddDashboard(MeshBuilder& b, const CabLayout& c) {
  const Vector3& e = c.eye;
  const float w = c.halfWidth - kWallInset;
  const float zFront = c.zFront - kWallInset;
  const float dashTop = e.y - Below(zFront - e.z, kDashTopDrop);
  const float nearZ = e.z + kFaceAhead;
  const float bottom = std::max(c.floorY + kWallInset, dashTop - 0.55f);
  b.SetMaterial(kCabTrimSlot);
  b.SetColor(colours::kPlastic);
  b.AddBox({2 * w, dashTop - bottom, zFront - nearZ},
           Xform::At({0, (dashTop + bottom) * 0.5f, (zFront + nearZ) * 0.5f}), 0.04f);
  if (bottom > c.floorY + kWallInset + 0.01f) {
    const float floor = c.floorY + kWallInset;
    b.AddBox({2 * w, bottom - floor, 0.1f}, Xform::At({0, (bottom + floor) * 0.5f, zFront - 0.2f}));
  }
  b.SetColor(colours::kDashTop);
  b.AddBox({2 * w - 0.04f, 0.012f, zFront - nearZ - 0.06f},
           Xform::At({0, dashTop, (zFront + nearZ) * 0.5f + 0.01f}));
  b.SetColor(colours::kRubber);
  for (float x : {-0.5f, 0.5f}) {
    b.AddBox({0.6f, 0.008f, 0.05f}, Xform::At({x, dashTop + 0.008f, zFront - 0.1f}));  // defroster vents
  }
  AddCluster(b, c, dashTop);
  AddCentreStack(b, c, dashTop);
}

}  // namespace hh::art::cab
