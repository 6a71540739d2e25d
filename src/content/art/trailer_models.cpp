/*
 * Builds a log semi-trailer, legs down, and the logs to go on it, each as a Model with a mesh,
 * material slots and named attachment points. The trailer's body goes through one MeshBuilder with
 * heights taken from a shared deck level; wheels and light points are then added to the Model by
 * the truck kit. A log is a revolved profile whose taper and twist are drawn from a seeded
 * generator.
 */
#include "content/art/trailer_models.h"

#include <cmath>

#include "content/art/mesh_builder.h"
#include "content/art/noise.h"
#include "content/art/truck_kit.h"

namespace hh::art {
namespace {

constexpr float kDeckY = 1.3f;

void AddTrailerFrame(MeshBuilder& b, const TruckSlots& s) {
  b.SetMaterial(s.metal);
  for (float x : {-0.5f, 0.5f}) b.AddBox({0.2f, 0.4f, 12.5f}, Xform::At({x, kDeckY - 0.2f, 0}));
  for (int i = 0; i < 9; ++i) b.AddBox({2.2f, 0.12f, 0.12f}, Xform::At({0, kDeckY - 0.1f, -6.0f + 1.5f * i}));
  b.AddBox({2.5f, 0.15f, 1.2f}, Xform::At({0, kDeckY - 0.05f, 5.6f}));   // gooseneck plate
  // The pin spans y 1.05 to 1.17, just below the plate's underside at 1.175. The "kingpin"
  // attachment marks its lower tip, so move the two together.
  b.AddCylinder(0.05f, 0.12f, 8, Xform::At({0, kDeckY - 0.19f, 5.4f}));  // kingpin
  // Landing legs, folded down as when parked.
  for (float x : {-0.9f, 0.9f}) {
    b.AddBox({0.14f, 1.0f, 0.14f}, Xform::At({x, kDeckY - 0.7f, 3.8f}));
    b.AddBox({0.3f, 0.05f, 0.3f}, Xform::At({x, 0.2f, 3.8f}));
  }
}

void AddBunks(MeshBuilder& b, const TruckSlots& s) {
  b.SetMaterial(s.body);
  for (int i = 0; i < 4; ++i) {
    // Bunks land at z 4.6, 1.4, -1.8 and -5.0; their midpoint, -0.2, is the z of "loadZone".
    const float z = 4.6f - 3.2f * i;
    b.AddBox({2.5f, 0.22f, 0.3f}, Xform::At({0, kDeckY + 0.11f, z}), 0.03f);
    for (float x : {-1.17f, 1.17f}) b.AddBox({0.13f, 1.6f, 0.13f}, Xform::At({x, kDeckY + 1.0f, z}));
  }
  b.SetMaterial(s.trim);
  for (float x : {-1.1f, 1.1f}) b.AddBox({0.45f, 0.06f, 3.0f}, Xform::At({x, 1.1f, -4.15f}));
  b.AddBox({2.5f, 0.15f, 0.15f}, Xform::At({0, 0.75f, -6.2f}));  // under-run guard
}

}  // namespace

Model BuildSemiTrailer() {
  Model m;
  m.name = "trailer_logs";
  const TruckSlots s = AddTruckSlots(m);
  MeshBuilder b(m.name);
  AddTrailerFrame(b, s);
  AddBunks(b, s);
  AddLampPair(b, s, 1.05f, 0.9f, -6.27f, {0.25f, 0.12f});
  m.body = b.Build();
  AddWheels(m, s, {{-3.5f, -4.8f}, 0.5f, 0.34f, 2.06f, 0});
  m.attachments["kingpin"] = {{0, kDeckY - 0.25f, 5.4f}};
  m.attachments["loadZone"] = {{0, kDeckY + 0.9f, -0.2f}};
  AddLightPoints(m, 1.05f, 1.0f, 6.0f, 0.9f, -6.3f);
  // AddLightPoints writes both pairs, so the front one has to be taken out again after the call.
  m.attachments.erase("headlightL");
  m.attachments.erase("headlightR");
  return m;
}

Model BuildLog(LogSize size, uint32_t seed) {
  Model m;
  m.name = "log_" + std::to_string(static_cast<int>(std::lround(size.length))) + "m";
  const int bark = m.Slot("bark");
  const int end = m.Slot("woodEnd");
  Rng rng(seed);
  const float taper = rng.Range(0.82f, 0.95f);
  const float h = size.length * 0.5f, r0 = size.radius, r1 = size.radius * taper;
  // Along Z: the revolve runs along Y, so lay it down, twisted so logs don't all look alike.
  const Quaternion lay = Quaternion::AngleAxis(rng.Range(0.0f, 360.0f), Vector3::forward()) *
                         Quaternion::FromToRotation(Vector3::up(), Vector3::forward());
  const Xform at = Xform::At(Vector3::zero(), lay);
  // Side normal as (outward, along the axis): the radius shrinks by r0 - r1 over the length, so
  // the normal leans that much toward the thin end.
  const Vector2 slope = Vector2{size.length, r0 - r1}.normalized();
  // Bark repeats about once per circumference of length: 4 m at radius 0.22 gives 4 / 1.38 = 2.9,
  // rounded to 3. The radius must be above zero.
  const float barkRepeat = std::round(size.length / (2.0f * math::kPi * r0));
  MeshBuilder b(m.name);
  b.SetMaterial(bark);
  const RevolveRing side[] = {{r0, -h, slope, 0}, {r1, h, slope, std::max(1.0f, barkRepeat)}};
  b.AddRevolve(side, 9, at);
  b.SetMaterial(end);
  // The caps have their own rim rings because their normals point along the axis, which keeps the
  // cut edge sharp. All three revolves use 9 segments so the rims meet.
  const RevolveRing back[] = {{0, -h, {0, -1}, 0}, {r0, -h, {0, -1}, 0}};
  const RevolveRing front[] = {{r1, h, {0, 1}, 0}, {0, h, {0, 1}, 0}};
  b.AddRevolve(back, 9, at);
  b.AddRevolve(front, 9, at);
  m.body = b.Build();
  m.attachments["centre"] = {Vector3::zero()};
  return m;
}

}  // namespace hh::art
