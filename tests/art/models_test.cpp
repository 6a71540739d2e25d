/*
 * Builds the game's models and checks them for sound meshes, valid names, repeatable output and
 * believable sizes. AllModels is the shared table: the Models tests walk through it and build each
 * entry anew, with its label in the failure trace. The tests below them look closer at single
 * families, such as the axles of trucks, the cylinders of machines or the ends of road curves. A
 * model added to the table is covered by the general tests at once, so it needs a fitting kind and
 * triangle limit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "art/mesh_checks.h"
#include "content/art/machine_models.h"
#include "content/art/prop_models.h"
#include "content/art/road_models.h"
#include "content/art/traffic_models.h"
#include "content/art/trailer_models.h"
#include "content/art/truck_models.h"

namespace hh::art {
namespace {

// Chooses the size limits in SizesArePlausibleForTheirKind, and whether the wheel radius is
// limited.
enum class Kind { Truck, Trailer, Log, Machine, Prop, Tree, Road, Car };

// Stores how to build a model instead of the model itself, so a test can build it twice and
// compare. maxTriangles is the limit for the whole model.
struct ModelCase {
  std::string label;
  Kind kind;
  std::function<Model()> build;
  size_t maxTriangles;
};

// The loops capture style, i, seed and kind by value, because the builders run long after the loop
// variables are gone.
std::vector<ModelCase> AllModels() {
  std::vector<ModelCase> cases;
  for (TruckStyle style : kTruckStyles) {
    cases.push_back(
        {std::string(TruckStyleName(style)), Kind::Truck, [style] { return BuildTruck(style); }, 6000});
  }
  cases.push_back({"semiTrailer", Kind::Trailer, BuildSemiTrailer, 6000});
  for (size_t i = 0; i < kLogSizes.size(); ++i) {
    cases.push_back({"log" + std::to_string(i), Kind::Log, [i] { return BuildLog(kLogSizes[i], 7); }, 100});
  }
  cases.push_back({"crane", Kind::Machine, BuildCrane, 6000});
  cases.push_back({"excavator", Kind::Machine, BuildExcavator, 6000});
  cases.push_back({"grader", Kind::Machine, BuildGrader, 6000});
  cases.push_back({"wheelLoader", Kind::Machine, [] { return BuildWheelLoader(LoaderTool::Bucket); }, 6000});
  cases.push_back(
      {"logLoader", Kind::Machine, [] { return BuildWheelLoader(LoaderTool::LogGrapple); }, 6000});
  cases.push_back({"tractor", Kind::Machine, BuildTractor, 6000});
  // The lambda is needed for the default argument: a plain function pointer would lose it and no
  // longer fit Model().
  cases.push_back({"gate", Kind::Prop, [] { return BuildSwingGate(); }, 500});
  cases.push_back({"fuelStation", Kind::Prop, BuildFuelStation, 2000});
  cases.push_back({"markerRing", Kind::Prop, [] { return BuildMissionMarker(MarkerKind::Ring); }, 300});
  cases.push_back({"markerArrow", Kind::Prop, [] { return BuildMissionMarker(MarkerKind::Arrow); }, 300});
  // Several seeds are tried because a random shape can come out well for one seed and break a
  // limit for another.
  for (uint32_t seed : {1u, 2u, 99u}) {
    cases.push_back({"pine" + std::to_string(seed), Kind::Tree, [seed] { return BuildPineTree(seed); }, 300});
    cases.push_back(
        {"broadleaf" + std::to_string(seed), Kind::Tree, [seed] { return BuildBroadleafTree(seed); }, 300});
    cases.push_back({"rock" + std::to_string(seed), Kind::Prop, [seed] { return BuildRock(seed); }, 300});
    cases.push_back({"house" + std::to_string(seed), Kind::Prop, [seed] { return BuildHouse(seed); }, 1000});
  }
  cases.push_back({"warehouse", Kind::Prop, BuildWarehouse, 1000});
  cases.push_back({"sawmill", Kind::Prop, BuildSawmillShed, 2000});
  cases.push_back({"roadStraight", Kind::Road, [] { return BuildRoadStraight(50); }, 500});
  cases.push_back({"roadCurve", Kind::Road, [] { return BuildRoadCurve(30, 90); }, 500});
  cases.push_back({"roadCurveLeft", Kind::Road, [] { return BuildRoadCurve(30, -45); }, 500});
  for (CarKind kind : kCarKinds) {
    cases.push_back(
        {std::string(CarKindName(kind)), Kind::Car, [kind] { return BuildTrafficCar(kind); }, 2000});
  }
  return cases;
}

// Returns pointers into m, so the model must outlive the list; call it on a named model, not on a
// temporary. Wheels are left out when empty, as a model may have none. The body and the parts are
// always included and so must have geometry.
std::vector<const MeshData*> Meshes(const Model& m) {
  std::vector<const MeshData*> meshes{&m.body};
  for (const ModelPart& p : m.parts) meshes.push_back(&p.mesh);
  if (!m.wheel.indices.empty()) meshes.push_back(&m.wheel);
  if (!m.frontWheel.indices.empty()) meshes.push_back(&m.frontWheel);
  return meshes;
}

TEST(Models, EveryMeshIsWellFormedAndWoundOutward) {
  for (const ModelCase& c : AllModels()) {
    const Model m = c.build();
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(m.name.empty());
    EXPECT_FALSE(m.materialSlots.empty());
    for (const MeshData* mesh : Meshes(m)) {
      // Materials are checked against the model's own slot list, which its meshes share.
      testing::ExpectWellFormed(*mesh, m.materialSlots.size(), c.label);
      EXPECT_EQ(testing::CountWindingDisagreements(*mesh), 0) << mesh->name;
    }
    EXPECT_LE(m.TriangleCount(), c.maxTriangles);
  }
}

// Parts are tied together by name. Names must therefore be unique, a parent must exist or be
// empty, and a part cannot be its own parent.
TEST(Models, PartsAndAttachmentsReferToExistingParts) {
  for (const ModelCase& c : AllModels()) {
    const Model m = c.build();
    SCOPED_TRACE(c.label);
    std::set<std::string> names;
    for (const ModelPart& p : m.parts) {
      // insert reports false in second when the name is already there.
      EXPECT_TRUE(names.insert(p.name).second) << "duplicate part " << p.name;
      EXPECT_TRUE(p.parent.empty() || m.FindPart(p.parent) != nullptr) << p.name << " -> " << p.parent;
      EXPECT_NE(p.parent, p.name);
    }
    for (const auto& [name, a] : m.attachments) {
      EXPECT_TRUE(a.parent.empty() || m.FindPart(a.parent) != nullptr) << name << " -> " << a.parent;
    }
  }
}

// Guards against builders that depend on leftover state or unseeded random numbers.
TEST(Models, BuildingTwiceGivesTheSameBytes) {
  for (const ModelCase& c : AllModels()) {
    const Model a = c.build(), b = c.build();
    SCOPED_TRACE(c.label);
    // Both models are named variables because these lists point into them.
    const auto ma = Meshes(a), mb = Meshes(b);
    ASSERT_EQ(ma.size(), mb.size());
    for (size_t i = 0; i < ma.size(); ++i) {
      // The sizes must match before the bytes are compared, or memcmp could read past the end of
      // the shorter buffer.
      ASSERT_EQ(ma[i]->vertices.size(), mb[i]->vertices.size());
      // Comparing bytes is stricter than comparing floats: 0 and -0 count as different, and unset
      // padding in Vertex would show up too.
      EXPECT_EQ(std::memcmp(ma[i]->vertices.data(), mb[i]->vertices.data(),
                            ma[i]->vertices.size() * sizeof(Vertex)),
                0);
      EXPECT_EQ(ma[i]->indices, mb[i]->indices);
    }
  }
}

TEST(Models, SizesArePlausibleForTheirKind) {
  for (const ModelCase& c : AllModels()) {
    const Model m = c.build();
    const Vector3 size = m.RestBounds().size();
    // Puts the measured size into each failure message, so a broken limit can be judged without a
    // debugger.
    SCOPED_TRACE(c.label + " size " + ToString(size));
    // There is no default branch, which lets compilers warn when a new Kind has no limits here.
    switch (c.kind) {
      case Kind::Truck:
        EXPECT_GE(size.z, 6.0f);
        EXPECT_LE(size.z, 12.0f);
        EXPECT_GE(size.x, 2.3f);
        EXPECT_LE(size.x, 3.0f);
        EXPECT_GE(m.RestBounds().max.y, 2.8f);
        EXPECT_LE(m.RestBounds().max.y, 4.5f);
        EXPECT_NEAR(m.RestBounds().min.y, 0.0f, 0.01f) << "wheels stand on the ground";
        break;
      case Kind::Log:
        EXPECT_GE(size.z, 3.0f);
        EXPECT_LE(size.z, 12.0f);
        EXPECT_LT(size.x, 1.0f);
        break;
      case Kind::Trailer:
        // Accepts 12.2 to 12.8.
        EXPECT_NEAR(size.z, 12.5f, 0.3f);
        break;
      case Kind::Tree:
        EXPECT_GE(size.y, 5.0f);
        EXPECT_LE(size.y, 15.0f);
        break;
      case Kind::Car:
        EXPECT_GE(size.z, 4.0f);
        EXPECT_LE(size.z, 5.6f);
        EXPECT_LE(size.x, 2.1f);
        break;
      case Kind::Machine:
        EXPECT_GE(size.z, 3.5f);
        EXPECT_LE(size.z, 12.0f);
        EXPECT_LE(size.x, 4.0f);
        break;
      case Kind::Prop:
      case Kind::Road:
        // Props and roads vary too much for real limits; this catches an empty or collapsed model.
        EXPECT_GT(size.magnitude(), 0.5f);
        break;
    }
  }
}

// Ties three values together: the radius stored in the attachment, the radius of the mesh, and the
// height of the axle. With a radius of 0.5 the mesh must reach 0.5 above its own centre, and that
// centre must sit at 0.5, which puts the tyre on the ground at 0.
TEST(Models, WheelAttachmentsMatchTheWheelMesh) {
  for (const ModelCase& c : AllModels()) {
    const Model m = c.build();
    SCOPED_TRACE(c.label);
    for (const std::string& name : WheelNames(m)) {
      const Attachment& a = m.attachments.at(name);
      const Bounds wb = m.WheelMesh(name).ComputeBounds();
      EXPECT_NEAR(wb.max.y, a.radius, 0.01f) << name;
      EXPECT_NEAR(a.position.y, a.radius, 0.01f) << name << " touches the ground";
      if (c.kind == Kind::Truck || c.kind == Kind::Trailer) {
        EXPECT_GE(a.radius, 0.45f);
        EXPECT_LE(a.radius, 0.8f);
      }
      // Left wheels turn their rim outward.
      const Vector3 rimSide = a.rotation * Vector3::right();
      // The rim is on the wheel's +X side. The product is positive when that side points away from
      // the middle: at x = -1 the rim must face -X, since -1 * -1 = 1. A wheel exactly in the
      // middle would fail.
      EXPECT_GT(rimSide.x * a.position.x, 0) << name;
    }
  }
}

TEST(Trucks, HaveTheirPointsAxlesAndGlass) {
  for (TruckStyle style : kTruckStyles) {
    const Model m = BuildTruck(style);
    SCOPED_TRACE(m.name);
    for (const char* point : {"seat", "cockpitCamera", "coupling", "headlightL", "taillightR"}) {
      EXPECT_TRUE(m.attachments.count(point)) << point;
    }
    // One exhaust is enough, on either side.
    EXPECT_TRUE(m.attachments.count("exhaustL") || m.attachments.count("exhaustR"));
    EXPECT_GE(WheelNames(m).size(), 6u) << "three axles or more";
    EXPECT_GE(m.steeredAxles, 1);
    // The slot must exist and also be used: a glass slot with no triangles in the body would leave
    // the windows out.
    const int glass = m.FindSlot("glass");
    ASSERT_GE(glass, 0);
    bool drawsGlass = false;
    for (const SubMesh& sm : m.body.submeshes) drawsGlass |= sm.materialSlot == glass && sm.indexCount > 0;
    EXPECT_TRUE(drawsGlass);
    EXPECT_GT(m.attachments.at("cockpitCamera").position.y, m.attachments.at("seat").position.y);
  }
}

TEST(Trucks, FiveStylesAreDistinct) {
  std::vector<Model> trucks;
  for (TruckStyle style : kTruckStyles) trucks.push_back(BuildTruck(style));
  for (size_t i = 0; i < trucks.size(); ++i) {
    // Starting at i + 1 compares each pair once and no truck with itself.
    for (size_t j = i + 1; j < trucks.size(); ++j) {
      const Vector3 a = trucks[i].RestBounds().size(), b = trucks[j].RestBounds().size();
      // Sums up the differences in width, height and length: 0.2 in each of two of them gives 0.28
      // and passes, while 0.2 in just one does not.
      const bool differentShape = (a - b).magnitude() > 0.25f;
      EXPECT_TRUE(differentShape) << trucks[i].name << " vs " << trucks[j].name;
      EXPECT_NE(trucks[i].TriangleCount(), trucks[j].TriangleCount());
    }
  }
  EXPECT_EQ(WheelNames(BuildTruck(TruckStyle::Offroad8x8)).size(), 8u);
  EXPECT_EQ(BuildTruck(TruckStyle::Offroad8x8).steeredAxles, 2);
}

// The mesh bounds are in the part's own space, where the origin is the hinge. The body may reach
// less than 0.5 behind it and must reach more than 5 ahead, so a turn about the origin tips the
// load to the rear.
TEST(Trucks, DumpBodyPivotsOnItsRearHinge) {
  const Model m = BuildDumpTruck();
  const ModelPart* dump = m.FindPart("dumpBody");
  ASSERT_NE(dump, nullptr);
  const Bounds b = dump->mesh.ComputeBounds();
  // The body reaches forward from the hinge and sits above it.
  EXPECT_LT(b.min.z, 0.0f);
  EXPECT_GT(b.min.z, -0.5f);
  EXPECT_GT(b.max.z, 5.0f);
  EXPECT_GE(b.min.y, -0.01f);
}

// Other code can find moving parts only by these names, so a renamed part fails here. The mesh
// must also hold triangles, as an empty part would move without being seen.
TEST(Machines, HaveTheirNamedMovingParts) {
  struct Expect {
    std::function<Model()> build;
    std::vector<std::string> parts;
  };
  const Expect table[] = {
      {BuildCrane,
       {"turret", "boom", "jib", "rotator", "jawL", "jawR", "legL", "legR", "frontPlatform", "boomCylLBarrel",
        "boomCylLRod", "boomCylRBarrel", "jibCylRod"}},
      {BuildExcavator,
       {"trackL", "trackR", "upper", "boom", "arm", "bucket", "boomCylBarrel", "bucketCylRod"}},
      {BuildGrader, {"bladeLift", "bladeTurn"}},
      {[] { return BuildWheelLoader(LoaderTool::Bucket); }, {"loaderArm", "bucket"}},
      {[] { return BuildWheelLoader(LoaderTool::LogGrapple); }, {"loaderArm", "grapple"}},
      {BuildTractor, {"implement"}},
  };
  for (const Expect& e : table) {
    const Model m = e.build();
    SCOPED_TRACE(m.name);
    for (const std::string& name : e.parts) {
      const ModelPart* p = m.FindPart(name);
      ASSERT_NE(p, nullptr) << name;
      EXPECT_FALSE(p->mesh.indices.empty()) << name;
    }
  }
  // The parent decides what a part moves with: the bucket follows the arm, and the jaw turns with
  // the rotator.
  EXPECT_EQ(BuildExcavator().FindPart("bucket")->parent, "arm");
  EXPECT_EQ(BuildCrane().FindPart("jawR")->parent, "rotator");
}

// A cylinder's two halves point at each other's mount points, so the controller's aiming starts
// from a connected pose.
TEST(Machines, HydraulicCylindersAimAtTheirTargets) {
  for (const Model& m : {BuildCrane(), BuildExcavator()}) {
    int checked = 0;
    for (const ModelPart& part : m.parts) {
      for (const char* suffix : {"Barrel", "Rod"}) {
        const std::string s = suffix;
        // Asks for a name longer than the suffix, which also keeps the unsigned subtraction from
        // wrapping round.
        if (part.name.size() <= s.size() || part.name.compare(part.name.size() - s.size(), s.size(), s) != 0)
          continue;
        // Each half needs an attachment called after it plus Target, such as boomCylLRodTarget. A
        // missing one makes at() throw, which fails the test.
        const Attachment& target = m.attachments.at(part.name + "Target");
        // The target is given relative to its parent part, so the parent's rest pose carries it
        // into model space, where both ends can be compared.
        const Vector3 targetInModel = m.RestPose(target.parent).Apply(target.position);
        const Pose pose = m.RestPose(part.name);
        const Vector3 partInModel = pose.position;
        const Vector3 aim = pose.rotation * Vector3::forward();
        // Both vectors have length 1, so the dot product is the cosine of the angle between them;
        // 0.999 allows about 2.6 degrees.
        EXPECT_GT(Vector3::Dot(aim, (targetInModel - partInModel).normalized()), 0.999f) << part.name;
        ++checked;
      }
    }
    // Without this the test would pass if no part name matched. Six halves make three full
    // cylinders.
    EXPECT_GE(checked, 6) << m.name;
  }
}

// For a width of 6 the hinge is at -3. In its own space the bar runs from about 0 to beyond 5.5,
// so turning it about its origin swings the far end and keeps the near one at the post.
TEST(Props, GateBarSwingsFromTheLeftPost) {
  const Model gate = BuildSwingGate(6.0f);
  const ModelPart* bar = gate.FindPart("bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(bar->position.x, -3.0f, 1e-4f);
  const Bounds b = bar->mesh.ComputeBounds();
  EXPECT_GT(b.max.x, 5.5f);
  EXPECT_GT(b.min.x, -0.2f);
}

// Seeds may change the shape but not the cost: two rocks differ in size and have the same number
// of indices.
TEST(Props, SeedsVaryTreesButNotTheirBudget) {
  const Model a = BuildPineTree(1), b = BuildPineTree(2);
  EXPECT_NE(a.RestBounds().size(), b.RestBounds().size());
  EXPECT_EQ(BuildRock(5).body.indices.size(), BuildRock(6).body.indices.size());
  EXPECT_NE(BuildRock(5).RestBounds().size(), BuildRock(6).RestBounds().size());
}

// The road starts at the origin heading along +Z. A quarter turn to the right about a centre at x
// = 30 ends at (30, 30) in X and Z, heading along +X. A negative angle turns left and mirrors X.
TEST(Roads, CurveEndsWhereTheArcSays) {
  const float radius = 30;
  const Model right = BuildRoadCurve(radius, 90);
  const Attachment& end = right.attachments.at("end");
  EXPECT_NEAR(end.position.x, radius, 0.01f);
  EXPECT_NEAR(end.position.z, radius, 0.01f);
  const Vector3 heading = end.rotation * Vector3::forward();
  EXPECT_NEAR(heading.x, 1.0f, 1e-3f);
  const Model left = BuildRoadCurve(radius, -90);
  EXPECT_NEAR(left.attachments.at("end").position.x, -radius, 0.01f);
}

// V counts road widths, so the texture keeps its proportions at any length: 40 / 8 gives a V of 5
// at the far end.
TEST(Roads, UvsRunAcrossZeroToOneAndAlongInRoadWidths) {
  const float length = 40, width = 8;
  const Model road = BuildRoadStraight(length, width);
  const int asphalt = road.FindSlot("asphalt");
  ASSERT_GE(asphalt, 0);
  float maxV = 0, minU = 1, maxU = 0;
  for (const SubMesh& sm : road.body.submeshes) {
    if (sm.materialSlot != asphalt) continue;
    for (uint32_t i = sm.firstIndex; i < sm.firstIndex + sm.indexCount; ++i) {
      const Vertex& v = road.body.vertices[road.body.indices[i]];
      maxV = std::max(maxV, v.uv.y);
      minU = std::min(minU, v.uv.x);
      maxU = std::max(maxU, v.uv.x);
      // Asphalt vertices lie on the two edges, at x = -4 and 4 here, so U runs straight from 0 to
      // 1 between them.
      EXPECT_NEAR(std::fabs(v.position.x), width * 0.5f, 1e-4f);
    }
  }
  EXPECT_NEAR(minU, 0, 1e-5f);
  EXPECT_NEAR(maxU, 1, 1e-5f);
  EXPECT_NEAR(maxV, length / width, 1e-4f);
}

}  // namespace
}  // namespace hh::art
