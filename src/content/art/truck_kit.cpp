/*
 * Adds the shared parts of trucks and trailers to a MeshBuilder, and records the matching
 * attachment points on the Model for those that need them. The chosen material stays on the
 * builder between calls, so most helpers pick their own slot first and leave it selected for
 * whatever the caller adds next. A builder function registers the slots first, adds its parts,
 * stores the built body, and then adds wheels and plain marker points, which touch only the Model.
 */
#include "content/art/truck_kit.h"

namespace hh::art {
namespace {

// Cylinders are built upright along Y; this lays them along the vehicle.
Quaternion AlongZ() {
  return Quaternion::FromToRotation(Vector3::up(), Vector3::forward());
}

}  // namespace

TruckSlots AddTruckSlots(Model& m) {
  // A braced list is evaluated left to right, so the slots register in this order. It must match
  // the field order of TruckSlots, or parts would get each other's materials.
  return {m.Slot("body"), m.Slot("glass"),  m.Slot("chrome"), m.Slot("metal"), m.Slot("tyre"),
          m.Slot("rim"),  m.Slot("lights"), m.Slot("trim"),   m.Slot("neon")};
}

// The box's thin axis is Z, which LookRotation turns onto the normal. The pane is centred on
// `centre`, so half its thickness lies behind that point. The caller selects the material.
void AddPane(MeshBuilder& b, Vector3 centre, Vector3 normal, Vector3 up, Vector2 size, float thickness) {
  b.AddBox({size.x, size.y, thickness}, Xform::At(centre, Quaternion::LookRotation(normal, up)));
}

void AddChassis(MeshBuilder& b, const TruckSlots& s, float zRear, float zFront, float railTop) {
  b.SetMaterial(s.metal);
  const float length = zFront - zRear, zMid = (zFront + zRear) * 0.5f;
  for (float x : {-0.45f, 0.45f}) b.AddBox({0.2f, 0.3f, length}, Xform::At({x, railTop - 0.15f, zMid}));
  // A 6.9 m frame gives int(4.3) + 1 = 5 gaps of 1.34 m and so 6 cross members. The + 1 also keeps
  // the divisor below from being zero on a short frame. zFront must be greater than zRear.
  const int members = static_cast<int>(length / 1.6f) + 1;
  for (int i = 0; i <= members; ++i) {
    const float z = zRear + 0.1f + (length - 0.2f) * static_cast<float>(i) / members;
    b.AddBox({0.7f, 0.16f, 0.12f}, Xform::At({0, railTop - 0.15f, z}));
  }
}

void AddBumper(MeshBuilder& b, int slot, Vector3 centre, Vector3 size) {
  b.SetMaterial(slot);
  b.AddBox(size, Xform::At(centre), 0.05f);
}

void AddFuelTank(MeshBuilder& b, const TruckSlots& s, Vector3 centre, float radius, float length) {
  b.SetMaterial(s.chrome);
  b.AddCylinder(radius, length, 12, Xform::At(centre, AlongZ()));
  b.SetMaterial(s.metal);
  for (float dz : {-0.3f, 0.3f}) {
    // Straps sit at 30% of the length either side of the middle and are 15 mm larger in radius, so
    // they stand out from the tank.
    b.AddCylinder(radius + 0.015f, 0.06f, 12, Xform::At(centre + Vector3{0, 0, dz * length}, AlongZ()));
  }
}

void AddExhaustStack(MeshBuilder& b, Model& m, const TruckSlots& s, Vector3 base, float yTop,
                     const std::string& name) {
  const float height = yTop - base.y;
  b.SetMaterial(s.chrome);
  b.AddCylinder(0.085f, height, 10, Xform::At({base.x, base.y + height * 0.5f, base.z}));
  b.SetMaterial(s.metal);
  // The wider sleeve covers 20% to 50% of the height, measured from the base.
  b.AddCylinder(0.11f, height * 0.3f, 10, Xform::At({base.x, base.y + height * 0.35f, base.z}));
  // The tip's forward axis points straight up. LookRotation therefore needs an up hint that isn't
  // vertical, and back serves. A second stack with the same name would replace the first one's
  // point.
  m.attachments[name] = {{base.x, yTop, base.z}, Quaternion::LookRotation(Vector3::up(), Vector3::back())};
}

void AddMirror(MeshBuilder& b, const TruckSlots& s, Vector3 mount, float side) {
  b.SetMaterial(s.metal);
  b.AddBox({0.18f, 0.04f, 0.04f}, Xform::At(mount + Vector3{side * 0.09f, 0.25f, 0}));
  b.AddBox({0.18f, 0.04f, 0.04f}, Xform::At(mount + Vector3{side * 0.09f, -0.2f, 0}));
  b.SetMaterial(s.trim);
  // The housing begins 0.17 m out, so it overlaps the ends of the arms, which reach 0.18 m. The
  // glass goes on its rear face, toward the driver.
  const Vector3 head = mount + Vector3{side * 0.2f, 0.02f, 0};
  b.AddBox({0.06f, 0.55f, 0.24f}, Xform::At(head), 0.015f);
  b.SetMaterial(s.glass);
  b.AddBox({0.05f, 0.48f, 0.02f}, Xform::At(head + Vector3{0, 0, -0.125f}));
}

void AddLampPair(MeshBuilder& b, const TruckSlots& s, float x, float y, float z, Vector2 size) {
  b.SetMaterial(s.lights);
  for (float side : {-1.0f, 1.0f}) b.AddBox({size.x, size.y, 0.05f}, Xform::At({side * x, y, z}), 0.01f);
}

void AddCabWindows(MeshBuilder& b, const TruckSlots& s, float zFront, float halfWidth, float ySill,
                   float yTop, float sideDepth) {
  b.SetMaterial(s.glass);
  const float h = yTop - ySill, yMid = (ySill + yTop) * 0.5f;
  AddPane(b, {0, yMid, zFront + 0.01f}, Vector3::forward(), Vector3::up(), {halfWidth * 1.7f, h});
  for (float side : {-1.0f, 1.0f}) {
    // The side pane covers 15% to 95% of sideDepth behind the front face. Like the windscreen,
    // it's set out by 0.01 so it doesn't share a plane with the cab wall.
    AddPane(b, {side * (halfWidth + 0.01f), yMid, zFront - sideDepth * 0.55f}, {side, 0, 0}, Vector3::up(),
            {sideDepth * 0.8f, h * 0.9f});
  }
}

void AddNeonStrip(MeshBuilder& b, const TruckSlots& s, float y, float zRear, float zFront) {
  b.SetMaterial(s.neon);
  // The rails reach x 0.55, so the strips hang just outside them.
  for (float x : {-0.62f, 0.62f})
    b.AddBox({0.04f, 0.03f, zFront - zRear}, Xform::At({x, y, (zFront + zRear) * 0.5f}));
}

// Needs m.name set, as the wheel mesh takes its name from it. One mesh serves every wheel, and
// each hub sits at its own radius above the ground so the tyre touches y = 0. Names count along
// axles.z, so reordering that list renames the wheels.
void AddWheels(Model& m, const TruckSlots& s, const AxleLayout& axles) {
  WheelSpec spec;
  spec.radius = axles.radius;
  spec.width = axles.width;
  spec.rimRadius = axles.radius * 0.6f;
  spec.segments = axles.segments;
  spec.treadRidges = axles.treadRidges;
  MeshBuilder wheel(m.name + "_wheel");
  wheel.AddWheel(spec, s.tyre, s.rim);
  m.wheel = wheel.Build();
  const Quaternion outwardLeft = Quaternion::Euler(0, 180, 0);
  for (size_t i = 0; i < axles.z.size(); ++i) {
    const std::string axle = "wheel" + std::to_string(i);
    const float x = axles.track * 0.5f;
    m.attachments[axle + "L"] = {{-x, axles.radius, axles.z[i]}, outwardLeft, axles.radius};
    m.attachments[axle + "R"] = {{x, axles.radius, axles.z[i]}, Quaternion::identity(), axles.radius};
  }
  m.steeredAxles = axles.steered;
}

void AddDriverPoints(Model& m, Vector3 seat) {
  m.attachments["seat"] = {seat};
  m.attachments["cockpitCamera"] = {seat + Vector3{0, 0.75f, 0.1f}};
}

// Adds points only; the visible lamps come from AddLampPair, and the two must be placed to agree.
void AddLightPoints(Model& m, float x, float yFront, float zFront, float yRear, float zRear) {
  const Quaternion back = Quaternion::LookRotation(Vector3::back());
  m.attachments["headlightL"] = {{-x, yFront, zFront}};
  m.attachments["headlightR"] = {{x, yFront, zFront}};
  m.attachments["taillightL"] = {{-x, yRear, zRear}, back};
  m.attachments["taillightR"] = {{x, yRear, zRear}, back};
}

// `z` is the rear end of the frame. The block is mostly sunk into it, the pin sticks out behind,
// and "coupling" is the pin's tip at z - 0.18.
void AddRearHitch(MeshBuilder& b, Model& m, const TruckSlots& s, float z, float y) {
  b.SetMaterial(s.metal);
  b.AddBox({0.5f, 0.2f, 0.3f}, Xform::At({0, y, z + 0.1f}));
  b.AddCylinder(0.06f, 0.2f, 8, Xform::At({0, y, z - 0.08f}, Vector3{90, 0, 0}));
  m.attachments["coupling"] = {{0, y, z - 0.18f}};
}

}  // namespace hh::art
