// Farm tractor: big rear wheels, small front wheels, four-post cab and a rear box blade.
#include "content/art/machine_kit.h"
#include "content/art/machine_models.h"
#include "content/art/truck_kit.h"

namespace hh::art {
namespace {

// A material applies to the shapes added after it, so the boxes are grouped by slot and a new one
// must go under the right call. Blade and wheels are left out because they have meshes of their
// own.
MeshData Body(const MachineSlots& s) {
  MeshBuilder b("tractor");
  b.SetMaterial(s.paint);
  b.AddBox({0.9f, 0.8f, 2.0f}, Xform::At({0, 1.2f, 0.9f}), 0.1f);     // hood
  b.AddBox({1.0f, 0.5f, 1.3f}, Xform::At({0, 0.85f, -0.7f}), 0.05f);  // transmission
  for (float x : {-0.85f, 0.85f})
    b.AddBox({0.6f, 0.08f, 1.3f}, Xform::At({x, 1.75f, -0.95f}), 0.02f);  // fenders
  b.SetMaterial(s.trim);
  b.AddBox({0.8f, 0.55f, 0.05f}, Xform::At({0, 1.2f, 1.92f}));   // grille
  b.AddCylinder(0.06f, 1.0f, 8, Xform::At({0.3f, 2.0f, 1.4f}));  // exhaust
  b.SetMaterial(s.metal);
  b.AddBox({0.9f, 0.15f, 0.25f}, Xform::At({0, 0.55f, 1.4f}));  // front axle
  b.AddBox({0.25f, 0.25f, 0.6f}, Xform::At({0, 0.7f, -1.5f}));  // hitch frame
  b.SetMaterial(s.lights);
  for (float x : {-0.3f, 0.3f}) b.AddBox({0.16f, 0.1f, 0.04f}, Xform::At({x, 1.45f, 1.91f}));
  AddOperatorCab(b, s, {0, 2.05f, -0.8f}, {1.3f, 1.6f, 1.3f});
  return b.Build();
}

// Modelled around its own mounting point, which BuildTractor places at (0, 0.75, -1.8). The
// cutting edge at -0.66 therefore hangs about 0.09 above the ground.
MeshData Blade(const MachineSlots& s) {
  MeshBuilder b("implement");
  b.SetMaterial(s.paint);
  AddBeam(b, {0, 0, 0}, {0, -0.3f, -0.8f}, {0.15f, 0.15f});
  b.AddBox({2.3f, 0.5f, 0.08f}, Xform::At({0, -0.4f, -0.9f}), 0.02f);
  b.SetMaterial(s.metal);
  b.AddBox({2.3f, 0.06f, 0.12f}, Xform::At({0, -0.66f, -0.86f}));
  return b.Build();
}

}  // namespace

Model BuildTractor() {
  Model m;
  m.name = "tractor";
  const MachineSlots s = AddMachineSlots(m);
  m.body = Body(s);
  m.parts.push_back({"implement", "", Blade(s), {0, 0.75f, -1.8f}});
  // The wheel helper takes truck slots, so only the tyre and rim are carried over; the others stay
  // zero.
  TruckSlots ts{};
  ts.tyre = s.tyre;
  ts.rim = s.rim;
  // This lists both axles, front first, with the rear wheel's size; the front entries are replaced
  // below, so this call has to come first.
  AddWheels(m, ts, {{1.4f, -0.9f}, 0.8f, 0.5f, 1.7f, 1});
  // The front axle takes a narrower, smaller wheel; its attachments say the radius.
  Model front;
  // A scratch model holds the front pair. It is built with the tractor's slot numbers, so the mesh
  // can be moved into m unchanged.
  AddWheels(front, ts, {{1.4f}, 0.46f, 0.3f, 1.5f, 1});
  m.frontWheel = front.wheel;
  m.attachments["wheel0L"] = front.attachments["wheel0L"];
  m.attachments["wheel0R"] = front.attachments["wheel0R"];
  // The hitch shares z = -1.8 with the blade's mounting point; the camera below sits 0.7 above the
  // seat and 0.15 ahead of it.
  m.attachments["hitch"] = {{0, 0.7f, -1.8f}};
  m.attachments["seat"] = {{0, 1.65f, -0.85f}};
  m.attachments["cockpitCamera"] = {{0, 2.35f, -0.7f}};
  return m;
}

}  // namespace hh::art
