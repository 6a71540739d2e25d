/*
 * Assembles traffic cars from one record of side outline and dimensions per kind. BuildTrafficCar
 * extrudes the outline across the width, then places glass, lamps, bumpers and wheels from the
 * same record, with +Z as the front. A new kind therefore needs an entry in both Shape and
 * CarKindName, but no building code of its own.
 */
#include "content/art/traffic_models.h"

#include <vector>

#include "content/art/mesh_builder.h"
#include "content/art/truck_kit.h"

namespace hh::art {
namespace {

// Outline and numbers are stored separately and must be changed together: lamps and bumpers are
// placed at half the length, so that has to match the ends of the profile.
struct CarShape {
  std::vector<Vector2> profile;  // (z, y), body without wheels
  float length, width, wheelbase, wheelRadius;
  Vector2 windscreenAt;  // (z, y) of the windscreen centre
  float windscreenTilt;  // degrees back from vertical
};

CarShape Shape(CarKind kind) {
  switch (kind) {
    case CarKind::Sedan:
      // The windscreen values follow from the profile: the edge from (1.0, 0.95) to (0.35, 1.42)
      // has its middle near (0.68, 1.19) and leans about 54 degrees.
      return {{{-2.25f, 0.35f},
               {2.25f, 0.35f},
               {2.3f, 0.75f},
               {1.0f, 0.95f},
               {0.35f, 1.42f},
               {-0.95f, 1.42f},
               {-1.6f, 1.0f},
               {-2.3f, 0.95f}},
              4.6f,
              1.8f,
              2.7f,
              0.32f,
              {0.68f, 1.19f},
              55};
    case CarKind::Van:
      return {{{-2.5f, 0.4f}, {2.5f, 0.4f}, {2.55f, 0.95f}, {1.9f, 1.25f}, {1.3f, 2.0f}, {-2.5f, 2.05f}},
              5.1f,
              1.95f,
              3.2f,
              0.34f,
              {1.6f, 1.62f},
              40};
    case CarKind::Pickup:
      return {{{-2.65f, 0.45f},
               {2.6f, 0.45f},
               {2.65f, 1.0f},
               {1.3f, 1.15f},
               {0.7f, 1.8f},
               {-0.6f, 1.8f},
               {-0.7f, 1.15f},
               {-2.65f, 1.15f}},
              5.3f,
              1.95f,
              3.3f,
              0.38f,
              {1.0f, 1.47f},
              45};
  }
  // A value outside the enum is built as a sedan, though its name becomes "car_unknown".
  return Shape(CarKind::Sedan);
}

}  // namespace

// The views point to string literals, so they stay valid for the whole run.
std::string_view CarKindName(CarKind kind) {
  switch (kind) {
    case CarKind::Sedan:
      return "sedan";
    case CarKind::Van:
      return "van";
    case CarKind::Pickup:
      return "pickup";
  }
  return "unknown";
}

Model BuildTrafficCar(CarKind kind) {
  const CarShape shape = Shape(kind);
  Model m;
  m.name = std::string("car_") + std::string(CarKindName(kind));
  const TruckSlots s = AddTruckSlots(m);
  MeshBuilder b(m.name);
  b.SetMaterial(s.body);
  b.AddExtrusion(shape.profile, shape.width);
  b.SetMaterial(s.glass);
  const float tilt = shape.windscreenTilt * math::kDeg2Rad;
  // Normal and up are perpendicular at any tilt. At 0 degrees the pane faces straight ahead; at 55
  // the normal is about (0, 0.82, 0.57).
  const Vector3 normal{0, std::sin(tilt), std::cos(tilt)};
  const Vector3 up{0, std::cos(tilt), -std::sin(tilt)};
  // The shift of 0.02 lifts the glass off the painted slope, which would otherwise lie in the same
  // plane and flicker.
  AddPane(b, {0, shape.windscreenAt.y, shape.windscreenAt.x + 0.02f}, normal, up,
          {shape.width * 0.85f, 0.55f});
  for (float side : {-1.0f, 1.0f}) {
    // Side windows stand 0.01 outside the body for the same reason, centred 0.9 behind the
    // windscreen.
    AddPane(b, {side * (shape.width * 0.5f + 0.01f), shape.windscreenAt.y, shape.windscreenAt.x - 0.9f},
            {side, 0, 0}, Vector3::up(), {1.2f, 0.4f});
  }
  const float hl = shape.length * 0.5f;
  AddLampPair(b, s, shape.width * 0.35f, 0.75f, hl + 0.03f, {0.3f, 0.12f});
  AddLampPair(b, s, shape.width * 0.38f, 0.8f, -hl - 0.03f, {0.25f, 0.12f});
  b.SetMaterial(s.trim);
  b.AddBox({shape.width + 0.04f, 0.18f, 0.15f}, Xform::At({0, 0.45f, hl}));
  b.AddBox({shape.width + 0.04f, 0.18f, 0.15f}, Xform::At({0, 0.45f, -hl}));
  m.body = b.Build();
  const float axle = shape.wheelbase * 0.5f;
  // The track is 0.24 less than the body and a tyre is 0.22 wide, so its outer face ends 0.01
  // inside the body's side: 0.89 against 0.9 for the sedan.
  AddWheels(m, s, {{axle, -axle}, shape.wheelRadius, 0.22f, shape.width - 0.24f, 1, 10, 0});
  AddDriverPoints(m, {-0.4f, 0.8f, 0.1f});
  // Light points lie 0.02 beyond the lamps at both ends, so they start clear of the lamp surfaces.
  AddLightPoints(m, shape.width * 0.35f, 0.75f, hl + 0.05f, 0.8f, -hl - 0.05f);
  return m;
}

}  // namespace hh::art
