// Long-nose tractor unit and the logging truck built on the same front.
#include "content/art/truck_models.h"

#include "content/art/truck_kit.h"

namespace hh::art {
namespace {

void AddTandemFenders(MeshBuilder& b, const TruckSlots& s, float zFront, float zRear, float y, float radius) {
  b.SetMaterial(s.trim);
  const float length = zFront - zRear + radius * 2.2f;
  for (float x : {-1.05f, 1.05f}) {
    b.AddBox({0.42f, 0.06f, length}, Xform::At({x, y, (zFront + zRear) * 0.5f}));
    b.AddBox({0.4f, 0.5f, 0.03f}, Xform::At({x, y - 0.35f, zRear - radius - 0.1f}));  // mud flap
  }
}

void AddFifthWheel(MeshBuilder& b, Model& m, const TruckSlots& s, float z, float y) {
  b.SetMaterial(s.metal);
  b.AddBox({1.0f, 0.12f, 0.9f}, Xform::At({0, y, z}), 0.03f);
  // The coupling point is the plate's top face, half of its 0.12 thickness above y.
  m.attachments["coupling"] = {{0, y + 0.06f, z}};
}

// Stakes start at the middle of the cross beam, so they rise stakeHeight - 0.1 above its top.
void AddStakeBunk(MeshBuilder& b, const TruckSlots& s, float z, float y, float stakeHeight) {
  b.SetMaterial(s.metal);
  b.AddBox({2.45f, 0.2f, 0.25f}, Xform::At({0, y, z}), 0.03f);
  for (float x : {-1.15f, 1.15f}) {
    b.AddBox({0.12f, stakeHeight, 0.12f}, Xform::At({x, y + stakeHeight * 0.5f, z}));
  }
}

}  // namespace

std::string_view TruckStyleName(TruckStyle style) {
  switch (style) {
    case TruckStyle::LongNose:
      return "longNose";
    case TruckStyle::CabOver:
      return "cabOver";
    case TruckStyle::Offroad8x8:
      return "offroad8x8";
    case TruckStyle::Dump:
      return "dump";
    case TruckStyle::Logging:
      return "logging";
  }
  // The switch has no default, which lets a compiler warn when a new style isn't handled. This
  // line serves values outside the enum.
  return "unknown";
}

Model BuildTruck(TruckStyle style) {
  switch (style) {
    case TruckStyle::LongNose:
      return BuildLongNoseTruck();
    case TruckStyle::CabOver:
      return BuildCabOverTruck();
    case TruckStyle::Offroad8x8:
      return BuildOffroadTruck();
    case TruckStyle::Dump:
      return BuildDumpTruck();
    case TruckStyle::Logging:
      return BuildLoggingTruck();
  }
  // An out-of-range style gets the long-nose truck, the same fallback as TuningAnchorsOf, so the
  // model and its tuning anchors still agree.
  return BuildLongNoseTruck();
}

// Sets the pattern for the truck builders: name, slots, body parts, Build, then wheels and marker
// points. The name comes first because both mesh names use it. Positions here are repeated by hand
// in TuningAnchorsOf, so moving the bumper, cab, frame or axles means updating that table too.
Model BuildLongNoseTruck() {
  Model m;
  m.name = "truck_longNose";
  const TruckSlots s = AddTruckSlots(m);
  MeshBuilder b(m.name);
  AddChassis(b, s, -3.4f, 3.5f, 1.05f);
  AddConventionalFront(b, s, {-0.2f, 1.2f, 1.05f, 3.05f, 2.3f}, 3.5f, 2.05f, 2.45f);
  b.SetMaterial(s.body);
  // Spans z -1.525 to -0.175, reaching 0.025 into the back of the cab so the two read as one body.
  b.AddBox({2.3f, 2.25f, 1.35f}, Xform::At({0, 2.18f, -0.85f}), 0.12f);  // sleeper
  // A wedge rising from the cab roof's height at the front to 3.6 at the sleeper's rear edge.
  b.AddExtrusion(std::array<Vector2, 3>{Vector2{-1.5f, 3.3f}, Vector2{0.9f, 3.05f}, Vector2{-1.5f, 3.6f}},
                 2.2f);
  // The front face is at 3.62 + 0.125 = 3.745, the bumper anchor used for tuning parts.
  AddBumper(b, s.chrome, {0, 0.75f, 3.62f}, {2.5f, 0.35f, 0.25f});
  for (float x : {-1.0f, 1.0f}) AddFuelTank(b, s, {x, 0.75f, 0.25f}, 0.32f, 1.2f);
  AddExhaustStack(b, m, s, {-1.22f, 1.0f, -0.25f}, 3.95f, "exhaustL");
  AddExhaustStack(b, m, s, {1.22f, 1.0f, -0.25f}, 3.95f, "exhaustR");
  for (float side : {-1.0f, 1.0f}) AddMirror(b, s, {side * 1.15f, 2.35f, 1.1f}, side);
  // Set just ahead of the tandem's midpoint at -1.975, so the load rests on both rear axles.
  AddFifthWheel(b, m, s, -1.95f, 1.15f);
  AddTandemFenders(b, s, -1.3f, -2.65f, 1.2f, 0.53f);
  AddLampPair(b, s, 1.0f, 0.9f, -3.42f, {0.25f, 0.12f});
  AddNeonStrip(b, s, 0.72f, -3.0f, 3.0f);
  m.body = b.Build();
  AddWheels(m, s, {{2.45f, -1.3f, -2.65f}, 0.53f, 0.36f, 2.06f, 1});
  AddDriverPoints(m, {-0.5f, 1.6f, 0.5f});
  AddLightPoints(m, 1.05f, 1.2f, 3.55f, 0.9f, -3.45f);
  return m;
}

Model BuildLoggingTruck() {
  Model m;
  m.name = "truck_logging";
  const TruckSlots s = AddTruckSlots(m);
  // Extra slots are added after the shared nine, so those keep the order they have on the other
  // trucks.
  const int wood = m.Slot("wood");
  const int crane = m.Slot("yellowPaint");
  MeshBuilder b(m.name);
  AddChassis(b, s, -4.7f, 4.7f, 1.05f);
  AddConventionalFront(b, s, {0.9f, 2.4f, 1.05f, 3.0f, 2.3f}, 4.7f, 2.0f, 3.6f);
  AddBumper(b, s.metal, {0, 0.75f, 4.82f}, {2.5f, 0.4f, 0.3f});
  for (float x : {-1.0f, 1.0f}) AddFuelTank(b, s, {x, 0.75f, 1.5f}, 0.3f, 1.1f);
  AddExhaustStack(b, m, s, {-1.22f, 1.0f, 0.75f}, 3.9f, "exhaustL");
  AddExhaustStack(b, m, s, {1.22f, 1.0f, 0.75f}, 3.9f, "exhaustR");
  for (float side : {-1.0f, 1.0f}) AddMirror(b, s, {side * 1.15f, 2.3f, 2.3f}, side);
  // Headache rack shields the cab from a shifting load.
  b.SetMaterial(s.metal);
  // Runs from y 1.1 up to 3.0, level with the cab roof.
  b.AddBox({2.4f, 1.9f, 0.08f}, Xform::At({0, 2.05f, 0.7f}));
  b.SetMaterial(wood);
  // The planks' top is at 1.16, exactly where the undersides of the stake bunks rest, so changing
  // one height means changing the other.
  b.AddBox({2.4f, 0.08f, 5.2f}, Xform::At({0, 1.12f, -2.05f}));
  for (float z : {-0.9f, -2.6f, -4.3f}) AddStakeBunk(b, s, z, 1.26f, 1.5f);
  // Crane stub: slewing column and a folded boom resting over the load.
  b.SetMaterial(crane);
  b.AddCylinder(0.22f, 2.3f, 12, Xform::At({0, 2.25f, 0.3f}));
  b.AddBox({0.3f, 0.35f, 1.9f}, Xform::At({0, 3.45f, -0.45f}, Vector3{-8, 0, 0}), 0.04f);
  b.AddBox({0.22f, 0.25f, 1.2f}, Xform::At({0, 3.2f, -1.3f}, Vector3{30, 0, 0}), 0.03f);
  b.SetMaterial(s.metal);
  b.AddCylinder(0.07f, 1.3f, 8, Xform::At({0.2f, 2.9f, 0.05f}, Vector3{-35, 0, 0}));
  // The top of the slewing column: 2.25 + 2.3 / 2 = 3.4.
  m.attachments["craneBase"] = {{0, 3.4f, 0.3f}};
  AddTandemFenders(b, s, -1.9f, -3.25f, 1.2f, 0.53f);
  // This truck couples at the rear hitch. AddFifthWheel writes the same "coupling" key, so calling
  // both would keep only the later point.
  AddRearHitch(b, m, s, -4.7f, 0.85f);
  AddLampPair(b, s, 1.0f, 0.9f, -4.72f, {0.25f, 0.12f});
  AddNeonStrip(b, s, 0.72f, -4.2f, 4.2f);
  m.body = b.Build();
  AddWheels(m, s, {{3.6f, -1.9f, -3.25f}, 0.53f, 0.36f, 2.06f, 1});
  AddDriverPoints(m, {-0.5f, 1.6f, 1.7f});
  AddLightPoints(m, 1.05f, 1.15f, 4.75f, 0.9f, -4.75f);
  return m;
}

}  // namespace hh::art
