// Cab interiors of every truck: sound meshes inside the truck, an eye inside the cab, and a view
// over the dash that leaves the road ahead clear.
#include <gtest/gtest.h>

#include <cmath>

#include "art/mesh_checks.h"
#include "content/art/cab_interior.h"
#include "content/art/truck_models.h"

namespace hh::art {
namespace {

using testing::CountWindingDisagreements;
using testing::ExpectWellFormed;

// Slack widens the box on every side, and a negative one shrinks it: -0.3 asks for a point at
// least 0.3 away from each face.
bool Inside(const Bounds& b, Vector3 p, float slack) {
  return p.x >= b.min.x - slack && p.y >= b.min.y - slack && p.z >= b.min.z - slack &&
         p.x <= b.max.x + slack && p.y <= b.max.y + slack && p.z <= b.max.z + slack;
}

// Each test gets a freshly built interior and the truck of the same style, so the two can be
// compared.
class CabInteriorOf : public ::testing::TestWithParam<TruckStyle> {
 protected:
  CabInterior cab = BuildCabInterior(GetParam());
  Model truck = BuildTruck(GetParam());
};

TEST_P(CabInteriorOf, MeshesAreWellFormedAndFinite) {
  ExpectWellFormed(cab.shell, kCabInteriorSlots.size(), "shell");
  ExpectWellFormed(cab.wheel, kCabInteriorSlots.size(), "wheel");
  EXPECT_EQ(CountWindingDisagreements(cab.shell), 0);
  EXPECT_EQ(CountWindingDisagreements(cab.wheel), 0);
  // ExpectWellFormed tests normals and UVs for sanity but not positions. A NaN position would pass
  // the winding count as well, because a comparison with NaN is false.
  for (const MeshData* m : {&cab.shell, &cab.wheel}) {
    for (const Vertex& v : m->vertices) {
      ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
    }
  }
  EXPECT_LT(testing::Triangles(cab.shell) + testing::Triangles(cab.wheel), 6000u);
}

// Checks containment in two steps: the cab's box lies within the truck body, and the vertices lie
// within the cab's box. The slack of 0.001 allows for rounding.
TEST_P(CabInteriorOf, EverythingSitsInsideTheCabAndTheTruck) {
  const Bounds body = truck.body.ComputeBounds();
  EXPECT_TRUE(Inside(body, cab.cab.min, 0.001f) && Inside(body, cab.cab.max, 0.001f))
      << "the cab's inside lies within the body";
  for (const Vertex& v : cab.shell.vertices)
    ASSERT_TRUE(Inside(cab.cab, v.position, 0.001f))
        << v.position.x << ", " << v.position.y << ", " << v.position.z;
  for (const Vertex& v : cab.wheel.vertices) {
    // The wheel is modelled in its own space, so its pose has to be applied before it can be
    // compared with the cab.
    ASSERT_TRUE(Inside(cab.cab, cab.wheelPose.Apply(v.position), 0.001f));
  }
}

TEST_P(CabInteriorOf, DriverSitsBehindTheWheelOnTheLeft) {
  const Bounds inner = cab.cab;
  EXPECT_TRUE(Inside(inner, cab.eye, -0.3f)) << "the eye is well inside the cab";
  EXPECT_LT(cab.eye.x, -0.3f) << "left-hand drive";
  const Vector3 hub = cab.wheelPose.position;
  EXPECT_NEAR(hub.x, cab.eye.x, 1e-4f);
  EXPECT_GT(hub.z - cab.eye.z, 0.3f);
  EXPECT_LT(hub.z - cab.eye.z, 0.9f);
  EXPECT_LT(hub.y, cab.eye.y - 0.2f);
  const Vector3 column = cab.wheelPose.rotation * Vector3::forward();
  EXPECT_GT(column.z, 0.5f) << "the column runs forward";
  EXPECT_LT(column.y, -0.3f) << "and down into the dash";
}

// Below the eye and ahead of it, nothing rises over the lower 30 % of a 45-degree view.
TEST_P(CabInteriorOf, DashAndWheelStayInTheLowerThirdOfTheView) {
  // The half angle is 22.5 degrees, and 30 % up from the bottom is 0.4 of the way down from the
  // centre, so the limit is atan(0.4 * 0.414), about 9.4 degrees below the horizon.
  const float limit = std::atan(0.4f * std::tan(22.5f * math::kDeg2Rad));  // 30 % up from the bottom
  auto check = [&](Vector3 p) {
    const Vector3 d = p - cab.eye;
    if (d.y >= 0 || d.z < 0.3f || std::fabs(d.x) > 0.6f) return;  // roof, pillars and seats
    if (p.z > cab.cab.max.z - 0.2f) return;                       // the wall under the windscreen
    // A point 1 ahead and 0.3 below the eye is 16.7 degrees down and passes; at 0.1 below it is
    // 5.7 degrees and blocks the road. A failed ASSERT leaves just this lambda, so the other
    // vertices are still checked.
    ASSERT_GE(std::atan2(-d.y, d.z), limit - 1e-3f) << p.x << ", " << p.y << ", " << p.z;
  };
  for (const Vertex& v : cab.shell.vertices) check(v.position);
  for (const Vertex& v : cab.wheel.vertices) check(cab.wheelPose.Apply(v.position));
}

INSTANTIATE_TEST_SUITE_P(Trucks, CabInteriorOf, ::testing::ValuesIn(kTruckStyles),
                         [](const ::testing::TestParamInfo<TruckStyle>& i) {
                           // GoogleTest accepts only letters, digits and underscores here, and the
                           // names must differ.
                           return std::string(TruckStyleName(i.param));
                         });

}  // namespace
}  // namespace hh::art
