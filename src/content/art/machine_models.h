#pragma once
// Work machines as sets of named moving parts; each part's mesh pivots at its local origin and is
// modelled in the pose the machine shows with every joint at angle 0. Part names and the joint
// (local axis) their controller turns:
//   crane:     "turret" Y, "boom" X, "jib" X, "rotator" Y, "jawL"/"jawR" Z, "legL"/"legR" Z,
//              "frontPlatform" X; cylinders "boomCylL/R", "jibCyl" (Barrel/Rod parts aimed at
//              their "...BarrelTarget"/"...RodTarget" attachments)
//   excavator: "trackL", "trackR", "upper" Y, "boom" X, "arm" X, "bucket" X; cylinders "boomCyl",
//              "armCyl", "bucketCyl"
//   grader:    "bladeLift" X, "bladeTurn" Y
//   loader:    "loaderArm" X, "bucket" or "grapple" X
//   tractor:   "implement" X
#include "content/art/model.h"

namespace hh::art {

Model BuildCrane();
Model BuildExcavator();
Model BuildGrader();

enum class LoaderTool { Bucket, LogGrapple };
Model BuildWheelLoader(LoaderTool tool);

Model BuildTractor();  // with a rear box blade as its implement

}  // namespace hh::art
