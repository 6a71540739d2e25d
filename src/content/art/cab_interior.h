#pragma once
// What the driver sees from the seat: dashboard with the instrument cluster, steering wheel and
// column, the windscreen frame and A-pillars, roof edge with sun visors, door panels and window
// frames, seats. Built for each truck style in the truck's ground space, around the eye point the
// cockpit camera sits at; the exterior mirrors are the body's own.
#include <array>

#include "content/art/model.h"
#include "content/art/truck_models.h"
#include "platform/render/mesh.h"

namespace hh::art {

// Material slots of the interior meshes: the cab's paint on the pillars and frames, and one plain
// white slot whose vertex colours carry every plastic, fabric and dial colour, so the whole cab draws
// with two calls and the wheel with one.
inline constexpr int kCabPaintSlot = 0;
inline constexpr int kCabTrimSlot = 1;
inline constexpr std::array<const char*, 2> kCabInteriorSlots = {"body", "cabin"};

struct CabInterior {
  MeshData shell;  // everything that stays still
  MeshData wheel;  // hub at the origin, rim in the local XY plane, column along local +Z
  Pose wheelPose;  // the hub in the truck, the column pitched down into the dash
  Vector3 eye;     // the driver's eye
  Bounds cab;      // the cab's inside; every interior vertex lies within it
};

CabInterior BuildCabInterior(TruckStyle style);

}  // namespace hh::art
