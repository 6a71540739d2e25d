#pragma once
// Work machines as sets of named moving parts; each part's mesh pivots at its local origin and is
// modelled in the pose the machine shows with every joint at angle 0. Part names and the joint
// (local axis) their controller turns:
//   crane:     "turret" Y, "boom" X, "jib" X, "rotator" Y (hanging from the jib's tip: a scene
//              keeps it plumb), "jawR"/"jawL" Z (the first and second jaw: shut at 60 and 240),
//              "legL"/"legR" Z, "frontPlatform" X; cylinders "boomCylL/R", "jibCyl" (Barrel/Rod parts aimed
//              at their "...BarrelTarget"/"...RodTarget" attachments)
//   excavator: "trackL", "trackR", "upper" Y, "boom" X, "arm" X, "bucket" X; cylinders "boomCyl",
//              "armCyl", "bucketCyl"
//   grader:    "bladeLift" X, "bladeTurn" Y
//   loader:    "loaderArm" X, "bucket" or "grapple" X
//   tractor:   "implement" X
#include <array>

#include "content/art/model.h"

namespace hh::art {

Model BuildCrane();

// A crane jaw as modelled, in its own space: the tine's arc from the pivot to the tip, and the plate
// at the tip that reaches in under a held log.
struct JawShape {
  std::array<Vector3, 4> arc;
  Vector3 plate;
  Quaternion plateRotation;
};
JawShape CraneJaw(bool right);
Model BuildExcavator();
Model BuildGrader();

enum class LoaderTool { Bucket, LogGrapple };
Model BuildWheelLoader(LoaderTool tool);

Model BuildTractor();  // with a rear box blade as its implement

}  // namespace hh::art
