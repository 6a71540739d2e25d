// Wheel options: the stock tyre and rim with a new face on the rim.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/truck_tuning_parts.h"

namespace hh::art {

namespace {

constexpr float kTwoPi = 6.28318531f;

// On the rim face (+X), as a ring of n things at radius r.
template <class F>
void AroundTheRim(int n, float r, F&& place) {
  // Stopping before k == n keeps the first place from being filled twice, since a full turn lands
  // on it again. With n = 6 the angles are 0, 60, 120, 180, 240 and 300 degrees.
  for (int k = 0; k < n; ++k) {
    const float angle = kTwoPi * float(k) / float(n);
    // The callback gets the centre in the wheel's YZ plane with x = 0, so it must add the face
    // offset itself. The factor 57.29578 is 180 / pi and turns radians into degrees.
    place(Vector3{0, std::cos(angle) * r, std::sin(angle) * r}, angle * 57.29578f);
  }
}

void AddSpokes(MeshBuilder& b, const WheelLook& w, const TuningSlots& s) {
  const float face = w.width * 0.42f;
  b.SetMaterial(s.tone1);
  AroundTheRim(6, w.rimRadius * 0.5f, [&](Vector3 at, float degrees) {
    b.AddBox({0.04f, w.rimRadius * 0.85f, w.rimRadius * 0.16f},
             Xform::At(at + Vector3{face, 0, 0}, Vector3{-degrees, 0, 0}));
  });
  b.SetMaterial(s.chrome);
  b.AddTube(w.rimRadius * 0.98f, 0.05f, w.segments * 2, Xform::At({face, 0, 0}, Vector3{0, 0, 90}));
  // The cap is 0.06 thick and shifted 0.01 outward, so it ends at face + 0.04, while the 0.04
  // thick spokes end at face + 0.02. Turning it 90 degrees about Z lays the cylinder's Y axis
  // along the axle.
  b.AddCylinder(w.rimRadius * 0.22f, 0.06f, 10, Xform::At({face + 0.01f, 0, 0}, Vector3{0, 0, 90}));
}

void AddDeepDish(MeshBuilder& b, const WheelLook& w, const TuningSlots& s) {
  const float face = w.width * 0.43f;
  b.SetMaterial(s.tone1);
  b.AddTube(w.rimRadius * 1.0f, 0.07f, w.segments * 2, Xform::At({face, 0, 0}, Vector3{0, 0, 90}));
  b.AddTube(w.rimRadius * 0.9f, 0.05f, w.segments * 2, Xform::At({face - 0.02f, 0, 0}, Vector3{0, 0, 90}));
  b.SetMaterial(s.tone2);
  // The centre disc sits behind the outer ring to give the dish its depth: its front is at face -
  // 0.025. The bolts below reach face + 0.005, so they stand 0.03 proud of it.
  b.AddCylinder(w.rimRadius * 0.45f, 0.05f, 12, Xform::At({face - 0.05f, 0, 0}, Vector3{0, 0, 90}));
  b.SetMaterial(s.chrome);
  AroundTheRim(8, w.rimRadius * 0.3f, [&](Vector3 at, float) {
    b.AddCylinder(0.025f, 0.05f, 6, Xform::At(at + Vector3{face - 0.02f, 0, 0}, Vector3{0, 0, 90}));
  });
}

void AddSpikedLugs(MeshBuilder& b, const WheelLook& w, const TuningSlots& s) {
  const float face = w.width * 0.42f;
  b.SetMaterial(s.tone2);
  b.AddCylinder(w.rimRadius * 0.5f, 0.05f, 12, Xform::At({face, 0, 0}, Vector3{0, 0, 90}));
  b.SetMaterial(s.chrome);
  // A long pointed hub and a ring of shorter spikes: the classic long-haul look.
  b.AddCone(w.rimRadius * 0.2f, w.rimRadius * 0.55f, 10, Xform::At({face, 0, 0}, Vector3{0, 0, -90}));
  // A cylinder looks the same turned by 90 or -90 degrees, but a cone does not: -90 about Z takes
  // its +Y end to +X, outward.
  AroundTheRim(8, w.rimRadius * 0.35f, [&](Vector3 at, float) {
    b.AddCone(0.035f, 0.12f, 6, Xform::At(at + Vector3{face, 0, 0}, Vector3{0, 0, -90}));
  });
  b.SetMaterial(s.tone1);
  b.AddTube(w.rimRadius * 0.98f, 0.04f, w.segments * 2, Xform::At({face, 0, 0}, Vector3{0, 0, 90}));
}

}  // namespace

// Takes the highest point as the radius, which relies on the axle passing through y = 0. The lower
// limits of 0.3 and 0.2 keep the added parts from shrinking to nothing on a tiny mesh. The result
// holds its own copy of the stock mesh.
WheelLook StockWheelLook(const Model& truck) {
  const Bounds bounds = truck.wheel.ComputeBounds();
  const float radius = std::max(bounds.max.y, 0.3f);
  const float width = std::max(bounds.max.x - bounds.min.x, 0.2f);
  // The rim is 0.6 of the tyre's radius on every truck.
  return {radius, width, radius * 0.6f, 12, truck.wheel};
}

// The stock wheel goes in first and the design is added over it. A design other than 1 to 3 yields
// just the stock wheel.
MeshData BuildWheelOption(const WheelLook& look, const TuningSlots& s, int design) {
  MeshBuilder b("wheel_option" + std::to_string(design));
  b.AddMesh(look.stock);
  if (design == 1) AddSpokes(b, look, s);
  if (design == 2) AddDeepDish(b, look, s);
  if (design == 3) AddSpikedLugs(b, look, s);
  return b.Build();
}

}  // namespace hh::art
