// Tracked excavator: undercarriage, two tracks, slewing upper with cab, boom, arm and bucket.
#include <cmath>
#include <vector>

#include "content/art/machine_kit.h"
#include "content/art/machine_models.h"

namespace hh::art {
namespace {

// Hinge points shared by the meshes and the part mounts: the knee and boom tip are in the boom's
// space, the arm tip in the arm's. Changing one moves the beam's end and the joint together.
const Vector3 kBoomKnee{0, 2.0f, 2.4f};
const Vector3 kBoomTip{0, 2.3f, 5.0f};
const Vector3 kArmTip{0, -2.6f, 0.9f};

// A stadium-shaped track loop seen from the side.
MeshData Track(const MachineSlots& s, const char* name) {
  std::vector<Vector2> loop;
  const float r = 0.42f, half = 1.5f;
  // Half circle round the front end in 30 degree steps, from (1.5, -0.42) through (1.92, 0) to
  // (1.5, 0.42). The second loop carries on from 90 to 270 degrees round the rear, so the points
  // run one way round the outline and the straight runs appear between the two arcs.
  for (int i = 0; i <= 6; ++i) {
    const float a = -90 + 180.0f * i / 6;
    loop.push_back({half + r * std::cos(a * math::kDeg2Rad), r * std::sin(a * math::kDeg2Rad)});
  }
  for (int i = 0; i <= 6; ++i) {
    const float a = 90 + 180.0f * i / 6;
    loop.push_back({-half + r * std::cos(a * math::kDeg2Rad), r * std::sin(a * math::kDeg2Rad)});
  }
  MeshBuilder b(name);
  b.SetMaterial(s.track);
  b.SetUvScale(1.0f);
  b.AddExtrusion(loop, 0.6f);
  return b.Build();
}

MeshData Undercarriage(const MachineSlots& s) {
  MeshBuilder b("undercarriage");
  b.SetMaterial(s.metal);
  b.AddBox({1.6f, 0.45f, 2.6f}, Xform::At({0, 0.65f, 0}), 0.05f);
  for (float x : {-1.1f, 1.1f}) b.AddBox({0.3f, 0.4f, 3.2f}, Xform::At({x, 0.45f, 0}));
  b.AddCylinder(0.9f, 0.2f, 14, Xform::At({0, 0.95f, 0}));
  return b.Build();
}

MeshData Upper(const MachineSlots& s) {
  MeshBuilder b("upper");
  b.SetMaterial(s.paint);
  b.AddBox({2.5f, 1.0f, 3.0f}, Xform::At({0, 0.6f, -0.4f}), 0.08f);
  b.AddBox({2.5f, 0.9f, 0.7f}, Xform::At({0, 0.55f, -2.1f}), 0.2f);  // counterweight
  b.SetMaterial(s.trim);
  b.AddCylinder(0.07f, 0.6f, 8, Xform::At({0.8f, 1.35f, -1.2f}));  // exhaust
  b.SetMaterial(s.metal);
  // The lugs straddle x = 0.3, the sideways offset of boomAt in BuildExcavator; shift both
  // together.
  for (float x : {-0.25f, 0.25f}) b.AddBox({0.08f, 0.5f, 0.5f}, Xform::At({x + 0.3f, 1.15f, 1.1f}));
  AddOperatorCab(b, s, {-0.7f, 1.85f, 0.55f}, {0.95f, 1.5f, 1.5f});
  return b.Build();
}

MeshData Boom(const MachineSlots& s) {
  MeshBuilder b("boom");
  b.SetMaterial(s.paint);
  AddBeam(b, {0, -0.1f, -0.1f}, kBoomKnee, {0.45f, 0.6f}, 0.05f);
  // Runs 0.15 past the tip so that the beam covers the arm's hinge.
  AddBeam(b, kBoomKnee, kBoomTip + Vector3{0, 0, 0.15f}, {0.42f, 0.5f}, 0.05f);
  return b.Build();
}

MeshData Arm(const MachineSlots& s) {
  MeshBuilder b("arm");
  b.SetMaterial(s.paint);
  // The beam starts above and behind the hinge at the origin. That short end is the lever armCyl
  // is attached to, at the same coordinates.
  AddBeam(b, {0, 0.7f, -0.45f}, kArmTip, {0.35f, 0.42f}, 0.04f);
  return b.Build();
}

MeshData Bucket(const MachineSlots& s) {
  // Side view of the scoop: a thick C opening forward and down.
  const Vector2 scoop[] = {{0, 0.1f},        {0.5f, -0.1f},  {0.65f, -0.6f}, {0.4f, -1.0f},   {-0.4f, -1.05f},
                           {-0.35f, -0.92f}, {0.3f, -0.86f}, {0.5f, -0.55f}, {0.38f, -0.17f}, {0, -0.05f}};
  MeshBuilder b("bucket");
  b.SetMaterial(s.metal);
  b.AddExtrusion(scoop, 1.0f);
  for (int i = 0; i < 5; ++i) {
    // Five teeth, 0.2 apart from x = -0.4 to 0.4, along the scoop's lip. The profile's first
    // coordinate runs along Z, so the lip at -0.4 lies near z = -0.4.
    b.AddBox({0.08f, 0.06f, 0.18f}, Xform::At({-0.4f + 0.2f * i, -1.02f, -0.45f}));
  }
  return b.Build();
}

}  // namespace

// Tracks and upper are mounted on the body, then upper, boom, arm and bucket form a chain in which
// a turn of one part carries those after it. Each mount is given in its parent's space.
Model BuildExcavator() {
  Model m;
  m.name = "excavator";
  const MachineSlots s = AddMachineSlots(m);
  m.body = Undercarriage(s);
  m.parts.push_back({"trackL", "", Track(s, "trackL"), {-1.1f, 0.45f, 0}});
  m.parts.push_back({"trackR", "", Track(s, "trackR"), {1.1f, 0.45f, 0}});
  const Vector3 upperAt{0, 1.05f, 0}, boomAt{0.3f, 1.15f, 1.15f};
  m.parts.push_back({"upper", "", Upper(s), upperAt});
  m.parts.push_back({"boom", "upper", Boom(s), boomAt});
  m.parts.push_back({"arm", "boom", Arm(s), kBoomTip});
  m.parts.push_back({"bucket", "arm", Bucket(s), kArmTip});
  // The last position passed to each cylinder is the second part's mount within the first, so it
  // must equal the one given to parts above. Here boomAt adds 0.3 in x to the boom end, which puts
  // both ends at x = 0.3 and keeps the cylinder in line with the boom.
  AddHydraulicCylinder(m, s, "boomCyl", "upper", {0.3f, 0.6f, 1.6f}, "boom", {0, 1.1f, 1.7f}, boomAt, 0.12f);
  AddHydraulicCylinder(m, s, "armCyl", "boom", kBoomKnee + Vector3{0, 0.4f, 0}, "arm", {0, 0.7f, -0.45f},
                       kBoomTip, 0.1f);
  AddHydraulicCylinder(m, s, "bucketCyl", "arm", {0, -0.3f, 0.35f}, "bucket", {0.0f, 0.15f, 0.45f}, kArmTip,
                       0.08f);
  m.attachments["bucketPivot"] = {kArmTip, Quaternion::identity(), 0, "arm"};
  // The lower corner of the scoop's lip, profile point (-0.4, -1.05); it has to follow any change
  // to the outline.
  m.attachments["bucketTip"] = {{0, -1.05f, -0.4f}, Quaternion::identity(), 0, "bucket"};
  m.attachments["seat"] = {{-0.7f, 1.4f, 0.5f}, Quaternion::identity(), 0, "upper"};
  m.attachments["cockpitCamera"] = {{-0.7f, 2.1f, 0.6f}, Quaternion::identity(), 0, "upper"};
  return m;
}

}  // namespace hh::art
