// Swing gate and fuel station.
#include "content/art/mesh_builder.h"
#include "content/art/prop_models.h"

namespace hh::art {
namespace {

constexpr Color kRed{0.85f, 0.1f, 0.08f};

MeshData GateBar(int paint, float length) {
  MeshBuilder b("bar");
  b.SetMaterial(paint);
  const int stripes = 8;
  // The first 0.2 is left bare for the hinge sleeve. For a length of 4.1 each band is 0.4875 wide,
  // the first centred at 0.44375 and the last ending at 4.1.
  const float w = (length - 0.2f) / stripes;
  for (int i = 0; i < stripes; ++i) {
    // Red and white bands by vertex colour: one material, a warning look.
    b.SetColor(i % 2 ? Color::white() : kRed);
    b.AddBox({w, 0.16f, 0.12f}, Xform::At({0.2f + w * (i + 0.5f), 0, 0}));
  }
  // The colour persists in the builder. The eighth band is white already, but with an odd number
  // of stripes the sleeve would come out red without this.
  b.SetColor(Color::white());
  // The sleeve sits at the part's origin, which is the hinge axis, so turning the part about Y
  // swings the bar.
  b.AddCylinder(0.12f, 0.3f, 10);  // hinge sleeve
  return b.Build();
}

// Builds one pump standing on `at`, the middle of its foot on the ground.
void AddPump(MeshBuilder& b, int metal, int lights, int trim, Vector3 at) {
  b.SetMaterial(metal);
  b.AddBox({0.7f, 1.7f, 0.5f}, Xform::At(at + Vector3{0, 0.85f, 0}), 0.04f);
  b.SetMaterial(lights);
  // The cabinet's faces are at z = 0.25 either way and the panels span 0.25 to 0.27, so they rest
  // on the surface, one for each side of the island.
  for (float z : {-0.26f, 0.26f}) b.AddBox({0.45f, 0.25f, 0.02f}, Xform::At(at + Vector3{0, 1.35f, z}));
  b.SetMaterial(trim);
  b.AddBox({0.9f, 0.15f, 0.7f}, Xform::At(at + Vector3{0, 0.075f, 0}));    // plinth
  b.AddCylinder(0.03f, 0.9f, 6, Xform::At(at + Vector3{0.38f, 0.8f, 0}));  // hose
}

}  // namespace

Model BuildSwingGate(float width) {
  Model m;
  m.name = "swingGate";
  const int metal = m.Slot("metal");
  const int paint = m.Slot("paint");
  MeshBuilder b(m.name);
  b.SetMaterial(metal);
  const float h = width * 0.5f;
  for (float x : {-h - 0.15f, h + 0.15f}) b.AddBox({0.2f, 1.4f, 0.2f}, Xform::At({x, 0.7f, 0}), 0.02f);
  b.AddBox({0.3f, 0.08f, 0.3f}, Xform::At({h + 0.15f, 1.0f, 0}));  // rest for the closed bar
  m.body = b.Build();
  // The bar runs from -h to h + 0.1, so its free end lies over the rest, which starts at h.
  m.parts.push_back({"bar", "", GateBar(paint, width + 0.1f), {-h, 1.1f, 0}});
  // Repeats the bar's mount; keep the two equal.
  m.attachments["hinge"] = {{-h, 1.1f, 0}};
  return m;
}

Model BuildFuelStation() {
  Model m;
  m.name = "fuelStation";
  const int paint = m.Slot("paint");
  const int metal = m.Slot("metal");
  const int lights = m.Slot("lights");
  const int glass = m.Slot("glass");
  const int trim = m.Slot("trim");
  MeshBuilder b(m.name);
  b.SetMaterial(paint);
  b.AddBox({9.0f, 0.6f, 7.0f}, Xform::At({0, 5.2f, 0}), 0.05f);  // canopy
  b.SetMaterial(lights);
  b.AddBox({8.6f, 0.04f, 6.6f}, Xform::At({0, 4.88f, 0}));  // canopy lights
  b.SetMaterial(metal);
  for (float x : {-3.8f, 3.8f}) {
    // The columns rise from 0 to 4.9, exactly the underside of the canopy.
    for (float z : {-2.6f, 2.6f}) b.AddBox({0.3f, 4.9f, 0.3f}, Xform::At({x, 2.45f, z}));
  }
  AddPump(b, metal, lights, trim, {-1.5f, 0, 0});
  AddPump(b, metal, lights, trim, {1.5f, 0, 0});
  b.SetMaterial(paint);
  b.AddBox({5.0f, 3.0f, 4.0f}, Xform::At({9.0f, 1.5f, 0}));  // kiosk
  b.SetMaterial(trim);
  b.AddBox({5.4f, 0.25f, 4.4f}, Xform::At({9.0f, 3.1f, 0}));
  b.SetMaterial(glass);
  // The kiosk's wall is at x = 6.5; the pane spans 6.47 to 6.51, so it shows on the side facing
  // the pumps.
  b.AddBox({0.04f, 1.2f, 2.6f}, Xform::At({6.49f, 1.7f, 0.4f}));
  b.AddBox({0.04f, 2.1f, 0.9f}, Xform::At({6.49f, 1.05f, -1.4f}));  // door
  m.body = b.Build();
  m.attachments["refuelZone"] = {{0, 0, 0}};
  // These follow the x positions passed to AddPump.
  m.attachments["pump0"] = {{-1.5f, 1.0f, 0}};
  m.attachments["pump1"] = {{1.5f, 1.0f, 0}};
  return m;
}

}  // namespace hh::art
