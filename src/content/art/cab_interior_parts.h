#pragma once
// The pieces BuildCabInterior puts together, shared by its files.
#include "content/art/cab_interior.h"
#include "content/art/mesh_builder.h"

namespace hh::art::cab {

// The inside of one cab, in the truck's ground space.
struct CabLayout {
  float halfWidth;              // the body's side faces
  float zBack, zFront;          // rear wall, foot of the windscreen wall
  float floorY, roofY;          // the body's floor and roof
  float kneeY;                  // where the windscreen wall starts leaning back
  float lean;                   // how far back the wall's top sits from its foot
  float screenHalfWidth;        // windscreen opening
  float sillY, screenTopY;      // windscreen opening, heights
  float splitPost;              // width of a centre post between two panes; 0 for one pane
  float sideBackZ, sideFrontZ;  // door window opening
  float sideSillY, sideTopY;
  Vector3 eye;
  Vector3 mirrorMount;  // the body's left mirror mount; the right one is mirrored across x = 0
};

const CabLayout& LayoutOf(TruckStyle style);

// Walls a hair inside the body's faces, so the paint outside never shows through.
inline constexpr float kWallInset = 0.05f;
inline constexpr float kWallThickness = 0.03f;
// How far outboard of its mount a mirror face's centre is.
inline constexpr float kMirrorReach = 0.12f;

// Vertex colours of the white trim slot.
namespace colours {
inline constexpr Color kPlastic{0.12f, 0.12f, 0.13f};
inline constexpr Color kDashTop{0.08f, 0.08f, 0.09f};
inline constexpr Color kDoorPanel{0.2f, 0.2f, 0.22f};
inline constexpr Color kHeadliner{0.62f, 0.61f, 0.58f};
inline constexpr Color kFabric{0.2f, 0.21f, 0.24f};
inline constexpr Color kRubber{0.03f, 0.03f, 0.03f};
inline constexpr Color kDialFace{0.03f, 0.03f, 0.035f};
inline constexpr Color kBezel{0.55f, 0.56f, 0.58f};
inline constexpr Color kTick{0.92f, 0.92f, 0.9f};
inline constexpr Color kRedZone{0.9f, 0.12f, 0.08f};
inline constexpr Color kNeedle{1.0f, 0.45f, 0.05f};
inline constexpr Color kDisplay{0.35f, 0.85f, 0.75f};
inline constexpr Color kGrip{0.06f, 0.06f, 0.065f};
inline constexpr Color kMarker{0.95f, 0.6f, 0.1f};
inline constexpr Color kMirror{0.62f, 0.72f, 0.82f};
}  // namespace colours

// Windscreen wall with its opening and rubber frame, side walls with door windows, back wall, roof
// liner and visors, floor.
void AddCabShell(MeshBuilder& b, const CabLayout& c);
// Seats for driver and passenger.
void AddSeats(MeshBuilder& b, const CabLayout& c);
// Dashboard, instrument cluster with its two dials, centre stack and vents.
void AddDashboard(MeshBuilder& b, const CabLayout& c);
// The faces of the body's mirrors turned toward the driver, on short arms from their mounts.
void AddMirrorFaces(MeshBuilder& b, const CabLayout& c);
// Steering column from the hub into the dash.
void AddSteeringColumn(MeshBuilder& b, const Pose& wheel);
// Where the wheel's hub sits for a driver at the layout's eye.
Pose WheelPoseOf(const CabLayout& c);
MeshData BuildSteeringWheel();

// A flat panel in a frame's local XY plane (the frame's z is its thickness axis) with one
// rectangular hole, as up to four strips; min/max are the corners in the frame's XY.
void AddPanelWithHole(MeshBuilder& b, const Xform& frame, Vector2 outerMin, Vector2 outerMax, Vector2 holeMin,
                      Vector2 holeMax, float thickness);
// A rubber frame around a rectangle in a frame's local XY plane, standing off toward local -z.
void AddRubberFrame(MeshBuilder& b, const Xform& frame, Vector2 min, Vector2 max, float width);

}  // namespace hh::art::cab
