/*
 * Builds the driver as a single mesh from simple solids, stacked upwards from the soles at y = 0.
 * A material slot stays in force for the shapes added after it, so each SetMaterial must come
 * before its group. Nothing is split into parts, so the limbs have no joints to pose.
 */
#include "content/art/driver_model.h"

#include "content/art/mesh_builder.h"

namespace hh::art {

Model BuildDriver() {
  Model m;
  m.name = "Driver";
  MeshBuilder b("Driver");
  constexpr int kRound = 8;
  b.SetMaterial(m.Slot("driverBoots"));
  for (float side : {-1.0f, 1.0f})
    b.AddBox({0.13f, 0.1f, 0.28f}, Xform::At({side * 0.11f, 0.05f, 0.04f}), 0.02f);
  b.SetMaterial(m.Slot("driverTrousers"));
  for (float side : {-1.0f, 1.0f}) b.AddCapsule(0.08f, 0.86f, kRound, Xform::At({side * 0.11f, 0.52f, 0}));
  b.AddBox({0.36f, 0.16f, 0.22f}, Xform::At({0, 0.92f, 0}), 0.03f);
  b.SetMaterial(m.Slot("driverShirt"));
  b.AddBox({0.42f, 0.52f, 0.24f}, Xform::At({0, 1.24f, 0}), 0.05f);
  // The tilt takes the sign of the side, bringing the upper ends in to the shoulders and the lower
  // ends out to the hands.
  for (float side : {-1.0f, 1.0f})
    b.AddCapsule(0.06f, 0.62f, kRound, Xform::At({side * 0.27f, 1.2f, 0}, Vector3{0, 0, side * 6}));
  b.SetMaterial(m.Slot("driverSkin"));
  for (float side : {-1.0f, 1.0f}) b.AddSphere(0.055f, kRound, 4, Xform::At({side * 0.3f, 0.88f, 0}));
  b.AddCylinder(0.05f, 0.08f, kRound, Xform::At({0, 1.52f, 0}));
  // The head's centre matches kDriverEyeHeight in the header; move both together.
  b.AddSphere(0.12f, 10, 6, Xform::At({0, 1.64f, 0}));
  b.SetMaterial(m.Slot("driverShirt"));
  // A cap with its peak forward.
  b.AddCylinder(0.125f, 0.06f, 10, Xform::At({0, 1.74f, -0.005f}));
  b.AddBox({0.18f, 0.015f, 0.1f}, Xform::At({0, 1.72f, 0.15f}));
  m.body = b.Build();
  return m;
}

}  // namespace hh::art
