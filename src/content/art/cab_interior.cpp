// The cab layouts of the five trucks, read off their bodies, and the interior built from them.
#include "content/art/cab_interior.h"

#include <algorithm>

#include "content/art/cab_interior_parts.h"

namespace hh::art {
namespace cab {

// Returns a reference to a table that is built on first use and lives until the program ends, so
// callers may keep it. The values are positional, in the order of CabLayout's members: inserting
// or reordering a member there shifts the numbers here without an error wherever the types still
// match.
const CabLayout& LayoutOf(TruckStyle style) {
  // The eye sits far enough back that the body's left mirror shows at the edge of the view through
  // the door window, and low enough that the windscreen's top edge stays in the picture.
  static const CabLayout kLongNose{1.15f,
                                   -1.45f,
                                   1.2f,
                                   1.05f,
                                   3.05f,
                                   1.8f,
                                   0.0f,
                                   0.975f,
                                   2.1f,
                                   2.87f,
                                   0.0f,
                                   0.4f,
                                   1.07f,
                                   2.14f,
                                   2.83f,
                                   {-0.5f, 2.5f, 0.05f},
                                   {-1.15f, 2.35f, 1.1f}};
  // Widths and heights match the long nose, apart from a slightly lower mirror mount. The cab is
  // shorter, 1.5 m against 2.65 m, and stands further forward, but the eye keeps the same 1.15 m
  // to the windscreen wall.
  static const CabLayout kLogging{1.15f,
                                  0.9f,
                                  2.4f,
                                  1.05f,
                                  3.05f,
                                  1.8f,
                                  0.0f,
                                  0.975f,
                                  2.1f,
                                  2.87f,
                                  0.0f,
                                  1.545f,
                                  2.265f,
                                  2.14f,
                                  2.83f,
                                  {-0.5f, 2.5f, 1.25f},
                                  {-1.15f, 2.3f, 2.3f}};
  // The tallest cab inside, 2.45 m from floor to roof, with the highest eye.
  static const CabLayout kCabOver{1.225f,
                                  1.2f,
                                  3.05f,
                                  0.95f,
                                  3.4f,
                                  2.0f,
                                  0.0f,
                                  1.04f,
                                  2.224f,
                                  3.2f,
                                  0.0f,
                                  2.26f,
                                  2.925f,
                                  2.27f,
                                  3.15f,
                                  {-0.55f, 2.73f, 1.76f},
                                  {-1.23f, 2.6f, 2.85f}};
  // Shares its widths and the eye's sideways place with the cab-over, but sits further forward.
  static const CabLayout kDump{1.225f,
                               2.25f,
                               3.9f,
                               1.05f,
                               3.1f,
                               1.9f,
                               0.0f,
                               1.04f,
                               2.116f,
                               2.9f,
                               0.0f,
                               3.195f,
                               3.789f,
                               2.155f,
                               2.861f,
                               {-0.55f, 2.47f, 2.66f},
                               {-1.23f, 2.4f, 3.75f}};
  // The 8x8's windscreen leans back 0.5 m over its height and is split by a centre post.
  static const CabLayout kOffroad{1.25f,
                                  2.6f,
                                  4.75f,
                                  1.55f,
                                  3.1f,
                                  2.3f,
                                  0.5f,
                                  1.025f,
                                  2.38f,
                                  2.98f,
                                  0.15f,
                                  3.25f,
                                  4.15f,
                                  2.325f,
                                  2.875f,
                                  {-0.55f, 2.55f, 3.12f},
                                  {-1.22f, 2.6f, 4.2f}};
  switch (style) {
    case TruckStyle::LongNose:
      return kLongNose;
    case TruckStyle::CabOver:
      return kCabOver;
    case TruckStyle::Offroad8x8:
      return kOffroad;
    case TruckStyle::Dump:
      return kDump;
    case TruckStyle::Logging:
      return kLogging;
  }
  // Reached by a value that matches no case, which gets the long-nose cab.
  return kLongNose;
}

}  // namespace cab

// Works out the eye, bounds and wheel pose from the layout first, then adds the still parts to one
// builder and makes the wheel as a mesh of its own. The bounds are not measured from the vertices,
// so a new part that reaches outside them needs the figures below widened.
CabInterior BuildCabInterior(TruckStyle style) {
  const cab::CabLayout& c = cab::LayoutOf(style);
  CabInterior out;
  out.eye = c.eye;
  // The mirror faces stand outside the cab's sides, as the body's mirrors do.
  const float reach = -c.mirrorMount.x + cab::kMirrorReach + 0.105f;
  // The mirror faces can reach further forward than the windscreen wall: the long nose gives 1.1 +
  // 0.12 + 0.1 = 1.32 against 1.2. On the 8x8 the wall wins, 4.75 against 4.42.
  const float front = std::max(c.zFront, c.mirrorMount.z + cab::kMirrorReach + 0.1f);
  // Symmetric in x because the right mirror repeats the left one. For the long nose, reach is 1.15
  // + 0.12 + 0.105 = 1.375.
  out.cab = {{-reach, c.floorY, c.zBack}, {reach, c.roofY, front}};
  out.wheelPose = cab::WheelPoseOf(c);
  MeshBuilder b("cab_" + std::string(TruckStyleName(style)));
  cab::AddCabShell(b, c);
  cab::AddSeats(b, c);
  // The dash is placed from the eye, so moving the eye in a layout moves the dash top and dials
  // too. For the long nose the top lies at 2.5 - 1.1 * tan(13 degrees), about 2.25.
  cab::AddDashboard(b, c);
  cab::AddMirrorFaces(b, c);
  // Takes the same pose that is handed out for the wheel, so column and hub stay lined up.
  cab::AddSteeringColumn(b, out.wheelPose);
  out.shell = b.Build();
  // Built round its own hub and kept out of the shell, so it can turn without rebuilding the cab;
  // wheelPose puts it in place.
  out.wheel = cab::BuildSteeringWheel();
  return out;
}

}  // namespace hh::art
