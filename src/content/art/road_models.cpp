/*
 * Builds road meshes by sampling a centre line and sweeping a cross-section along it. The public
 * builders turn points, a length or an arc into samples, and Ribbon makes the surface, two verges
 * and the end attachments from them. Samples must follow the direction of travel, with level unit
 * right vectors and a running distance, because texture coordinates and end headings are taken
 * from these.
 */
#include "content/art/road_models.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/mesh_builder.h"

namespace hh::art {
namespace {

constexpr float kDefaultLift = 0.02f;

struct RoadSample {
  Vector3 centre;
  Vector3 right;  // unit, across the road
  float distance;
};

// Needs at least one sample, since the first and last are read for the attachments, and a width
// other than zero, since it is divided by.
Model Ribbon(const std::string& name, const std::vector<RoadSample>& samples, float width,
             const std::string& surface = "asphalt", float lift = kDefaultLift) {
  Model m;
  m.name = name;
  const int asphalt = m.Slot(surface);
  const int verge = m.Slot("verge");
  MeshBuilder b(name);
  // Shoulders slope down into the ground so the road edge never floats.
  struct Band {
    int slot;
    float from, to, yFrom, yTo;
  };
  // Edges are fractions of the width, so 0.8 / width makes a shoulder 0.8 m wide on any road: at 8
  // m it runs from -0.6 to -0.5.
  const Band bands[] = {{verge, -0.5f - 0.8f / width, -0.5f, -0.15f, lift},
                        {asphalt, -0.5f, 0.5f, lift, lift},
                        {verge, 0.5f, 0.5f + 0.8f / width, lift, -0.15f}};
  for (const Band& band : bands) {
    b.SetMaterial(band.slot);
    // Each band gets its own vertices, even where it meets the next, because material and UVs
    // belong to the band.
    std::vector<uint32_t> left, right;
    for (const RoadSample& s : samples) {
      const float v = s.distance / width;
      left.push_back(b.Vertex(s.centre + s.right * (band.from * width) + Vector3{0, band.yFrom, 0},
                              Vector3::up(), {band.from + 0.5f, v}));
      right.push_back(b.Vertex(s.centre + s.right * (band.to * width) + Vector3{0, band.yTo, 0},
                               Vector3::up(), {band.to + 0.5f, v}));
    }
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
      // Going forward first and then right gives a winding whose cross product points up.
      b.Triangle(left[i], left[i + 1], right[i]);
      b.Triangle(right[i], left[i + 1], right[i + 1]);
    }
  }
  m.body = b.Build();
  const RoadSample& a = samples.front();
  const RoadSample& e = samples.back();
  // Right cross up is the heading: +X and +Y give +Z. Both ends face along the travel, so the next
  // piece can start at this one's end.
  m.attachments["start"] = {a.centre, Quaternion::LookRotation(Vector3::Cross(a.right, Vector3::up()))};
  m.attachments["end"] = {e.centre, Quaternion::LookRotation(Vector3::Cross(e.right, Vector3::up()))};
  return m;
}

}  // namespace

Model BuildRoadPath(const std::vector<Vector3>& centre, float width, const std::string& surface, float lift) {
  std::vector<RoadSample> samples;
  float distance = 0;
  for (size_t i = 0; i < centre.size(); ++i) {
    // Inner points take their heading from both neighbours; the first and last stand in for the
    // missing one.
    const Vector3 prev = centre[i > 0 ? i - 1 : i], next = centre[std::min(i + 1, centre.size() - 1)];
    // Height is left out so the road stays level across on a slope, while the distance below does
    // include the climb.
    Vector3 ahead{next.x - prev.x, 0, next.z - prev.z};
    // Coinciding neighbours, or a single point, leave no direction to normalize.
    if (ahead.sqrMagnitude() < 1e-8f) ahead = Vector3::forward();
    ahead = ahead.normalized();
    if (i > 0) distance += Vector3::Distance(centre[i], centre[i - 1]);
    samples.push_back({centre[i], Vector3::Cross(Vector3::up(), ahead), distance});
  }
  if (samples.size() < 2) return Model{};
  return Ribbon("roadPath", samples, width, surface, lift);
}

Model BuildRoadStraight(float length, float width) {
  std::vector<RoadSample> samples;
  // Samples lie at most 10 m apart: 25 m gives 3 steps of 8.33 m.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / 10.0f)));
  for (int i = 0; i <= steps; ++i) {
    const float d = length * i / steps;
    samples.push_back({{0, 0, d}, Vector3::right(), d});
  }
  return Ribbon("roadStraight", samples, width);
}

Model BuildRoadCurve(float radius, float angleDegrees, float width) {
  std::vector<RoadSample> samples;
  const float sweep = std::fabs(angleDegrees) * math::kDeg2Rad;
  const float turn = angleDegrees >= 0 ? 1.0f : -1.0f;
  // Steps follow arc length, at most 4 m each: radius 20 over 90 degrees is 31.4 m, so 8 steps.
  const int steps = std::max(2, static_cast<int>(std::ceil(sweep * radius / 4.0f)));
  // The centre of the arc lies at (turn * radius, 0, 0); the road starts at the origin heading +Z.
  for (int i = 0; i <= steps; ++i) {
    const float a = sweep * i / steps;
    const Vector3 centre{turn * radius * (1 - std::cos(a)), 0, radius * std::sin(a)};
    // This is up crossed with the heading (turn * sin a, 0, cos a). A right turn of 90 degrees
    // ends at (radius, 0, radius), heading +X.
    const Vector3 right{std::cos(a), 0, -turn * std::sin(a)};
    samples.push_back({centre, right, radius * a});
  }
  return Ribbon(angleDegrees >= 0 ? "roadCurveRight" : "roadCurveLeft", samples, width);
}

}  // namespace hh::art
