// Trees, rocks and mission markers: few triangles, varied by seed.
#include <cmath>
#include <vector>

#include "content/art/mesh_builder.h"
#include "content/art/noise.h"
#include "content/art/prop_models.h"

namespace hh::art {
namespace {

// Same displacement for the same direction, so seam vertices of the sphere stay welded.
float RockBump(uint32_t seed, Vector3 dir) {
  // Directions are rounded to steps of 1/64, so tiny float differences between vertices at the
  // same place usually vanish: 0.7071 and 0.7072 both give 45.
  const int qx = static_cast<int>(std::lround(dir.x * 64)), qy = static_cast<int>(std::lround(dir.y * 64));
  const int qz = static_cast<int>(std::lround(dir.z * 64));
  // Hashing takes two integers, so z is folded into the seed instead. The factor runs from 0.75 up
  // to about 1.2.
  return 0.75f + 0.45f * HashUnit(seed + static_cast<uint32_t>(qz) * 977u, qx, qy);
}

}  // namespace

// The seed fixes the tree only together with the order of the draws: height, radius, then a tint
// and a turn for each tier. A draw added in between changes every later value for existing seeds.
Model BuildPineTree(uint32_t seed) {
  Model m;
  m.name = "pineTree";
  const int bark = m.Slot("bark");
  const int leaves = m.Slot("leaves");
  Rng rng(seed);
  const float height = rng.Range(7.0f, 12.0f), radius = height * rng.Range(0.22f, 0.3f);
  MeshBuilder b(m.name);
  b.SetMaterial(bark);
  // The middle sits at half the trunk's length (0.175 of 0.35), which stands the foot on y = 0.
  b.AddCylinder(height * 0.025f, height * 0.35f, 6, Xform::At({0, height * 0.175f, 0}));
  b.SetMaterial(leaves);
  for (int tier = 0; tier < 3; ++tier) {
    // t takes the values 0, 1/3 and 2/3, so the tiers have 1, 0.82 and 0.63 of the radius. A 10 m
    // tree gets cones 4.5 m tall but only 0.9 m apart, so they overlap and leave no gap.
    const float t = tier / 3.0f;
    const float tierRadius = radius * (1.0f - t * 0.55f);
    b.SetColor(Color::Lerp({0.75f, 0.9f, 0.75f}, Color::white(), rng.Unit()));
    // A seven-sided cone looks the same after 51.4 degrees, so a range of 60 covers every distinct
    // turn and keeps the tiers' edges from lining up.
    b.AddCone(tierRadius, height * 0.45f, 7,
              Xform::At({0, height * (0.2f + t * 0.27f), 0}, Vector3{0, rng.Range(0.0f, 60.0f), 0}));
  }
  m.body = b.Build();
  return m;
}

Model BuildBroadleafTree(uint32_t seed) {
  Model m;
  m.name = "broadleafTree";
  const int bark = m.Slot("bark");
  const int leaves = m.Slot("leaves");
  Rng rng(seed);
  const float height = rng.Range(6.0f, 10.0f);
  MeshBuilder b(m.name);
  b.SetMaterial(bark);
  b.AddCylinder(height * 0.04f, height * 0.55f, 6, Xform::At({0, height * 0.275f, 0}));
  b.SetMaterial(leaves);
  for (int blob = 0; blob < 3; ++blob) {
    const float r = height * rng.Range(0.18f, 0.26f);
    // Braces evaluate their elements from left to right, so x, y and z take successive draws.
    // Passing the same calls as ordinary function arguments would leave that order open.
    const Vector3 offset{rng.Range(-0.15f, 0.15f) * height, height * rng.Range(0.6f, 0.75f),
                         rng.Range(-0.15f, 0.15f) * height};
    b.SetColor(Color::Lerp({0.8f, 0.95f, 0.7f}, Color::white(), rng.Unit()));
    // Only y is scaled down, which flattens each blob into a crown shape without changing its
    // spread.
    b.AddSphere(r, 7, 4, {offset, Quaternion::identity(), {1, rng.Range(0.7f, 0.9f), 1}});
  }
  m.body = b.Build();
  return m;
}

Model BuildRock(uint32_t seed, float size) {
  Model m;
  m.name = "rock";
  const int stone = m.Slot("rock");
  // The smooth sphere only supplies positions and triangles; its normals and UVs are dropped when
  // the faces are rebuilt below.
  MeshBuilder sphere;
  sphere.AddSphere(size * 0.5f, 8, 5);
  const MeshData round = sphere.Build();
  // Flat-shaded facets: each face gets its own vertices and normal.
  MeshBuilder b(m.name);
  b.SetMaterial(stone);
  // One height factor between 0.6 and 0.9 serves the whole rock, so it is drawn once and not per
  // vertex.
  const Vector3 squash{1.0f, 0.6f + 0.3f * HashUnit(seed, 1, 2), 1.0f};
  for (size_t i = 0; i + 2 < round.indices.size(); i += 3) {
    Vector3 p[3];
    for (int k = 0; k < 3; ++k) {
      const Vector3 v = round.vertices[round.indices[i + k]].position;
      // The bump is looked up from the undistorted direction, before squashing, so faces sharing a
      // corner move it alike. Even the smallest factors, 0.75 and 0.6, put a vertex straight below
      // the centre 0.225 * size down, more than the 0.2 * size lift, so the base sinks into the
      // ground.
      p[k] = Vector3::Scale(v * RockBump(seed, v.normalized()), squash) + Vector3{0, size * 0.2f, 0};
    }
    Vector3 n = Vector3::Cross(p[1] - p[0], p[2] - p[0]).normalized();
    // The sum of the corners minus three times the lift (0.6 = 3 * 0.2) points from the rock's
    // centre to the face. A normal against that direction faces inward and is turned round.
    if (Vector3::Dot(n, p[0] + p[1] + p[2] - Vector3{0, size * 0.6f, 0}) < 0) n = -n;
    const uint32_t a = b.Vertex(p[0], n, {p[0].x, p[0].z});
    const uint32_t c = b.Vertex(p[1], n, {p[1].x, p[1].z});
    const uint32_t d = b.Vertex(p[2], n, {p[2].x, p[2].z});
    b.Triangle(a, c, d);
  }
  m.body = b.Build();
  return m;
}

Model BuildMissionMarker(MarkerKind kind, float size) {
  Model m;
  m.name = kind == MarkerKind::Ring ? "markerRing" : "markerArrow";
  const int glow = m.Slot("glow");
  MeshBuilder b(m.name);
  b.SetMaterial(glow);
  if (kind == MarkerKind::Ring) {
    // Size 4 gives radii 2 and 1.6. Each corner is listed twice below, once with the normal of
    // each wall it joins, which keeps the edges sharp.
    const float outer = size * 0.5f, inner = outer * 0.8f, h = 0.15f;
    // Closed band: top, outer wall, bottom, inner wall.
    const RevolveRing ring[] = {{inner, h, {0, 1}, 0},  {outer, h, {0, 1}, 1},  {outer, h, {1, 0}, 0},
                                {outer, 0, {1, 0}, 1},  {outer, 0, {0, -1}, 0}, {inner, 0, {0, -1}, 1},
                                {inner, 0, {-1, 0}, 0}, {inner, h, {-1, 0}, 1}};
    b.AddRevolve(ring, 32);
  } else {
    // With size 4, s is 1: the tip lies at -1 and the shaft's top at 2, so after the lift by size
    // the arrow spans y = 3 to 6.
    const float s = size * 0.25f;
    const Vector2 arrow[] = {{-s, s * 2}, {s, s * 2},         {s, s * 0.8f}, {s * 2, s * 0.8f},
                             {0, -s},     {-s * 2, s * 0.8f}, {-s, s * 0.8f}};
    // The profile lies in (z, y); turn it so the arrow faces the same way from every side pair.
    b.AddExtrusion(arrow, s * 0.6f, Xform::At({0, size, 0}));
    // Seen edge-on, one slab shows only its thickness; the crossed one then shows the full
    // outline.
    b.AddExtrusion(arrow, s * 0.6f, Xform::At({0, size, 0}, Vector3{0, 90, 0}));
  }
  m.body = b.Build();
  m.attachments["centre"] = {{0, 0, 0}};
  return m;
}

}  // namespace hh::art
