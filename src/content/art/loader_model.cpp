// Articulated wheel loader with either a bucket or a log grapple on its lifting arm.
#include "content/art/machine_kit.h"
#include "content/art/machine_models.h"
#include "content/art/truck_kit.h"

namespace hh::art {
namespace {

// Tip of the lifting arm in its own space: the end of both beams, the tool's mount and the
// toolPivot attachment.
const Vector3 kArmTip{0, -1.1f, 2.3f};

MeshData Frame(const MachineSlots& s) {
  MeshBuilder b("loader");
  b.SetMaterial(s.paint);
  b.AddBox({2.0f, 1.3f, 2.3f}, Xform::At({0, 1.55f, -1.7f}), 0.12f);  // engine
  b.AddBox({1.3f, 0.6f, 4.4f}, Xform::At({0, 1.0f, -0.2f}), 0.05f);   // both frame halves
  b.AddBox({2.3f, 0.45f, 0.6f}, Xform::At({0, 1.0f, -3.0f}), 0.1f);   // counterweight
  b.SetMaterial(s.metal);
  // Both frame halves are in this one mesh, so the pin is only drawn and nothing in the model
  // bends about it.
  b.AddCylinder(0.15f, 0.8f, 10, Xform::At({0, 1.0f, 0.35f}));  // articulation pin
  // The towers reach y = 2.25 at z = 1.3, enclosing the height of the arm's mount at 2.1. The
  // arm's beams at x = 0.55 pass outside them.
  for (float x : {-0.4f, 0.4f}) b.AddBox({0.12f, 1.0f, 0.5f}, Xform::At({x, 1.75f, 1.3f}));  // arm towers
  b.SetMaterial(s.trim);
  b.AddCylinder(0.07f, 0.7f, 8, Xform::At({0.6f, 2.5f, -2.2f}));
  AddOperatorCab(b, s, {0, 2.3f, -0.15f}, {1.5f, 1.6f, 1.5f});
  return b.Build();
}

MeshData Arm(const MachineSlots& s) {
  MeshBuilder b("loaderArm");
  b.SetMaterial(s.paint);
  for (float x : {-0.55f, 0.55f}) AddBeam(b, {x, 0, 0}, kArmTip + Vector3{x, 0, 0}, {0.16f, 0.35f}, 0.03f);
  b.SetMaterial(s.metal);
  // Cylinders stand along Y, so this one is turned to lie across the arm. Its 1.3 length reaches
  // 0.65 each way, enough to join both beams.
  b.AddCylinder(0.1f, 1.3f, 8,
                Xform::At({0, -0.5f, 1.1f}, Quaternion::FromToRotation(Vector3::up(), Vector3::right())));
  return b.Build();
}

MeshData Bucket(const MachineSlots& s) {
  const Vector2 scoop[] = {{-0.2f, 0.6f},   {0.0f, 0.62f}, {-0.05f, 0.0f}, {0.9f, -0.25f},
                           {0.95f, -0.15f}, {0.1f, 0.1f},  {0.1f, 0.6f}};
  MeshBuilder b("bucket");
  b.SetMaterial(s.metal);
  b.AddExtrusion(scoop, 2.6f);
  return b.Build();
}

MeshData Grapple(const MachineSlots& s) {
  MeshBuilder b("grapple");
  b.SetMaterial(s.metal);
  b.AddBox({1.8f, 0.8f, 0.15f}, Xform::At({0, 0.2f, 0.05f}));
  for (float x : {-0.75f, -0.25f, 0.25f, 0.75f}) {
    // The tines sit at 0.25 and 0.75 from the middle and the clamp arms at 0.5, so the clamps come
    // down between them. All belong to one mesh, so the gap between them is fixed.
    AddBeam(b, {x, -0.2f, 0.05f}, {x, -0.25f, 1.4f}, {0.1f, 0.12f});  // fork tines
  }
  b.SetMaterial(s.paint);
  for (float x : {-0.5f, 0.5f}) {
    AddBeam(b, {x, 0.6f, 0.05f}, {x, 0.65f, 0.9f}, {0.1f, 0.14f});
    AddBeam(b, {x, 0.65f, 0.9f}, {x, 0.15f, 1.3f}, {0.1f, 0.14f});  // clamp arm closing on the logs
  }
  return b.Build();
}

}  // namespace

// The tool decides the model's name and the name and mesh of the last part; body, arm, wheels and
// attachments are shared. Anything other than Bucket gets the grapple.
Model BuildWheelLoader(LoaderTool tool) {
  Model m;
  m.name = tool == LoaderTool::Bucket ? "wheelLoader" : "logLoader";
  const MachineSlots s = AddMachineSlots(m);
  m.body = Frame(s);
  m.parts.push_back({"loaderArm", "", Arm(s), {0, 2.1f, 1.3f}});
  const bool bucket = tool == LoaderTool::Bucket;
  // The part's name differs by tool, so code that must work with either can use toolPivot, which
  // has the same position and parent.
  m.parts.push_back({bucket ? "bucket" : "grapple", "loaderArm", bucket ? Bucket(s) : Grapple(s), kArmTip});
  m.attachments["toolPivot"] = {kArmTip, Quaternion::identity(), 0, "loaderArm"};
  TruckSlots ts{};
  ts.tyre = s.tyre;
  ts.rim = s.rim;
  AddWheels(m, ts, {{1.4f, -1.6f}, 0.75f, 0.55f, 2.0f, 1});
  m.attachments["seat"] = {{0, 1.9f, -0.2f}};
  // Up by the windscreen, over the arm's towers, so the grapple and what it lifts are in view.
  m.attachments["cockpitCamera"] = {{0, 2.8f, 0.35f}};
  return m;
}

}  // namespace hh::art
