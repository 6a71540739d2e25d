// Surfaces of revolution, extrusions and the wheel.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/mesh_builder.h"
#include "content/art/polygon.h"

namespace hh::art {
namespace {

constexpr float kTwoPi = 2.0f * math::kPi;

RevolveRing Ring(float r, float h, Vector2 n, float v) {
  // Normalising here lets callers pass a raw slope or edge vector as the normal.
  return {r, h, n.normalized(), v};
}

// Two rings sharing a position with different normals make a hard edge.
void HardEdge(std::vector<RevolveRing>& rings, float r, float h, Vector2 before, Vector2 after, float v) {
  rings.push_back(Ring(r, h, before, v));
  rings.push_back(Ring(r, h, after, v));
}

// Angles run from the radial direction towards +Y: -90 is the bottom pole, 0 the equator, 90 the
// top. It yields steps + 1 rings, and `steps` must be at least 1 because it divides `i`.
std::vector<RevolveRing> ArcRings(float radius, float centreY, float fromDeg, float toDeg, int steps,
                                  float v0, float v1) {
  std::vector<RevolveRing> rings;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float a = (fromDeg + (toDeg - fromDeg) * t) * math::kDeg2Rad;
    const Vector2 n{std::cos(a), std::sin(a)};
    rings.push_back(Ring(radius * n.x, centreY + radius * n.y, n, v0 + (v1 - v0) * t));
  }
  return rings;
}

}  // namespace

// Joins each pair of consecutive rings with a strip that has its own vertices, so shading is
// smooth across a joint only where the rings on both sides carry the same normal. Ring normals
// must point outward, because Triangle orients faces by them.
void MeshBuilder::AddRevolve(std::span<const RevolveRing> rings, int segments, const Xform& at) {
  segments = std::max(3, segments);
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    const RevolveRing& a = rings[i];
    const RevolveRing& b = rings[i + 1];
    // Coincident rings, such as the pair HardEdge pushes, have no surface between them; they only
    // switch the normal for the next strip.
    if (std::fabs(a.radius - b.radius) < 1e-6f && std::fabs(a.height - b.height) < 1e-6f) continue;
    // Both normals must lie within about 18 degrees of the axis. A sphere of 12 rings qualifies at
    // its poles too, as sin 75° is 0.97.
    const bool cap = std::fabs(a.normal.y) > 0.95f && std::fabs(b.normal.y) > 0.95f;
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    // The loop includes `segments` itself, repeating the first column at u = 1. Without that copy
    // the last quad would run the texture backwards from near 1 to 0.
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / segments;
      const float c = std::cos(u * kTwoPi), sn = std::sin(u * kTwoPi);
      for (const RevolveRing* ring : {&a, &b}) {
        const Vector3 local{ring->radius * c, ring->height, ring->radius * sn};
        const Vector3 normal{ring->normal.x * c, ring->normal.y, ring->normal.x * sn};
        // Caps take a planar mapping so a wheel or log end shows its texture undistorted.
        const Vector2 uv = cap ? Vector2{0.5f + 0.5f * c * ring->radius / std::max(a.radius, b.radius),
                                         0.5f + 0.5f * sn * ring->radius / std::max(a.radius, b.radius)}
                               : Vector2{u, ring->v};
        Vertex(at.Point(local), at.Normal(normal), uv);
      }
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // Vertices alternate between ring a and ring b, so one step around adds 2. Where a ring has
      // radius 0, one triangle of each quad collapses and is dropped, so a 10-sided cylinder has
      // 10 + 20 + 10 triangles.
      const uint32_t a0 = first + 2 * s, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
      Triangle(a0, b0, a1);
      Triangle(a1, b0, b1);
    }
  }
}

void MeshBuilder::AddCylinder(float radius, float length, int segments, const Xform& at) {
  const float h = length * 0.5f;
  // The profile runs from the bottom centre, out along the cap, up the wall and back to the top
  // centre, with the normal switched at both rims.
  std::vector<RevolveRing> rings{Ring(0, -h, {0, -1}, 0), Ring(radius, -h, {0, -1}, 0)};
  HardEdge(rings, radius, -h, {0, -1}, {1, 0}, 0);
  HardEdge(rings, radius, h, {1, 0}, {0, 1}, 1);
  rings.push_back(Ring(0, h, {0, 1}, 1));
  AddRevolve(rings, segments, at);
}

void MeshBuilder::AddTube(float radius, float length, int segments, const Xform& at) {
  const float h = length * 0.5f;
  const RevolveRing rings[] = {Ring(radius, -h, {1, 0}, 0), Ring(radius, h, {1, 0}, 1)};
  AddRevolve(rings, segments, at);
}

void MeshBuilder::AddCone(float radius, float height, int segments, const Xform& at) {
  // This is perpendicular to the slope: for radius 3 and height 4 the side runs (-3, 4) and the
  // normal is (4, 3), normalised to (0.8, 0.6).
  const Vector2 side{height, radius};
  const RevolveRing rings[] = {Ring(0, 0, {0, -1}, 0), Ring(radius, 0, {0, -1}, 0), Ring(radius, 0, side, 0),
                               Ring(0, height, side, 1)};
  AddRevolve(rings, segments, at);
}

void MeshBuilder::AddSphere(float radius, int segments, int rings, const Xform& at) {
  const auto arc = ArcRings(radius, 0, -90, 90, std::max(2, rings), 0, 1);
  AddRevolve(arc, segments, at);
}

void MeshBuilder::AddCapsule(float radius, float length, int segments, const Xform& at) {
  // Half the straight section's length. Radius 0.2 and length 1 give 0.3, putting the tips at
  // ±0.5. A length below the diameter clamps to 0 and yields a full sphere, longer than requested.
  const float half = std::max(0.0f, length * 0.5f - radius);
  const int steps = std::max(2, segments / 4);
  auto rings = ArcRings(radius, -half, -90, 0, steps, 0, 0.25f);
  const auto top = ArcRings(radius, half, 0, 90, steps, 0.75f, 1);
  // The last lower ring and the first upper ring both face straight out, so the strip between them
  // forms the straight wall, with v from 0.25 to 0.75.
  rings.insert(rings.end(), top.begin(), top.end());
  AddRevolve(rings, segments, at);
}

void MeshBuilder::AddExtrusion(std::span<const Vector2> profileZY, float width, const Xform& at) {
  if (profileZY.size() < 3) return;
  std::vector<Vector2> p(profileZY.begin(), profileZY.end());
  // The edge normals below are outward only for a counter-clockwise profile, so the other winding
  // is reversed first.
  if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());
  const float h = width * 0.5f;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2 a = p[i], b = p[(i + 1) % p.size()];
    const Vector2 d = b - a;
    // Repeated points make an edge with no direction to derive a normal from.
    if (d.sqrMagnitude() < 1e-12f) continue;
    // Counter-clockwise in (z, y): the outside lies to the right of each edge.
    const Vector3 n = at.Normal(Vector3{0, -d.x, d.y}.normalized());
    FlatQuad(at.Point({-h, a.y, a.x}), at.Point({h, a.y, a.x}), at.Point({h, b.y, b.x}),
             at.Point({-h, b.y, b.x}), n);
  }
  // One triangulation serves both end caps; the ±X normal makes Triangle wind each one outward.
  for (const auto& t : Triangulate(p)) {
    for (float side : {-1.0f, 1.0f}) {
      auto corner = [&](int k) { return at.Point({side * h, p[t[k]].y, p[t[k]].x}); };
      FlatTriangle(corner(0), corner(1), corner(2), at.Normal({side, 0, 0}));
    }
  }
}

// Leaves the builder on `rimSlot`, so a caller adding more shapes must set its material again.
void MeshBuilder::AddWheel(const WheelSpec& spec, int tyreSlot, int rimSlot, const Xform& at) {
  // The default 0.55 radius gives ridges of 0.0275 and a tread base of 0.5225.
  const float ridge = spec.treadRidges > 0 ? std::min(0.03f, spec.radius * 0.05f) : 0.0f;
  const float r = spec.radius - ridge;  // tread base; the ridges reach the full radius
  const float hw = spec.width * 0.5f;
  // Limited by both half-width and sidewall height so the shoulders cannot meet or reach the rim.
  // The defaults give min(0.07, 0.081) = 0.07.
  const float round = std::min(hw * 0.4f, (r - spec.rimRadius) * 0.4f);
  // Closed cross-section of the tyre, counter-clockwise in (radius, axle).
  const Vector2 loop[] = {{spec.rimRadius, -hw}, {r - round, -hw}, {r, -hw + round},
                          {r, hw - round},       {r - round, hw},  {spec.rimRadius, hw}};
  std::vector<RevolveRing> rings;
  const size_t n = std::size(loop);
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a = loop[i], b = loop[(i + 1) % n];
    // Turns the edge a quarter clockwise, which is outward for this loop: the tread edge (0, +)
    // gives (+, 0). Both rings of an edge share it, so each band is shaded flat in profile.
    const Vector2 normal{b.y - a.y, -(b.x - a.x)};
    rings.push_back(Ring(a.x, a.y, normal, static_cast<float>(i) / n));
    rings.push_back(Ring(b.x, b.y, normal, static_cast<float>(i + 1) / n));
  }
  const Xform axle =
      at * Xform::At(Vector3::zero(), Quaternion::FromToRotation(Vector3::up(), Vector3::right()));
  SetMaterial(tyreSlot);
  AddRevolve(rings, spec.segments, axle);
  const int ridges = std::max(0, spec.treadRidges);
  // Spacing between ridges around the tread base; the clamp avoids dividing by zero on a smooth
  // tyre.
  const float arc = kTwoPi * r / std::max(1, ridges);
  for (int k = 0; k < ridges; ++k) {
    const float a = kTwoPi * k / ridges;
    const Vector3 radial{0, std::cos(a), std::sin(a)};
    const Vector3 tangent{0, -std::sin(a), std::cos(a)};
    // Alternate ridges lean left and right, like a directional truck tread.
    const Quaternion lean = Quaternion::AngleAxis(k % 2 ? 12.0f : -12.0f, Vector3::up());
    // The box's Y points outward and its Z along the rolling direction. Centred half a ridge below
    // the tread base and three ridges tall, it reaches one ridge above the base, the full radius,
    // and is sunk two ridges deep.
    const Xform place =
        at * Xform::At(radial * (r - ridge * 0.5f), Quaternion::LookRotation(tangent, radial) * lean);
    AddBox({spec.width * 0.8f, ridge * 3.0f, arc * 0.4f}, place);
  }
  SetMaterial(rimSlot);
  // The 2% of extra radius overlaps the tyre's inner surface and closes the joint between them.
  AddCylinder(spec.rimRadius * 1.02f, spec.width * 0.8f, spec.segments, axle);
  // Hub and cap stay inside the tyre's width so the wheel's bounds are the tyre's.
  const Quaternion toAxle = Quaternion::FromToRotation(Vector3::up(), Vector3::right());
  AddCylinder(spec.rimRadius * 0.35f, spec.width * 0.12f, 8,
              at * Xform::At({spec.width * 0.34f, 0, 0}, toAxle));
  // The cone starts at 0.40 of the width and ends at 0.48, just short of the tyre's side at 0.50.
  AddCone(spec.rimRadius * 0.2f, spec.width * 0.08f, 8, at * Xform::At({spec.width * 0.4f, 0, 0}, toAxle));
}

}  // namespace hh::art
