#pragma once
// Parts shared by every truck: chassis, bumpers, tanks, stacks, mirrors, lights, windows, wheels.
// Positions are metres in the truck's space (ground at y = 0, +Z forward, x = 0 on the centre line).
#include <string>
#include <vector>

#include "content/art/mesh_builder.h"
#include "content/art/model.h"

namespace hh::art {

struct TruckSlots {
  int body, glass, chrome, metal, tyre, rim, lights, trim, neon;
};

// Registers the slots every truck uses, in the same order for all of them.
TruckSlots AddTruckSlots(Model& model);

// A thin panel of `size` (width, height) facing `normal`, its top edge leaning toward `up`.
void AddPane(MeshBuilder& b, Vector3 centre, Vector3 normal, Vector3 up, Vector2 size,
             float thickness = 0.03f);

void AddChassis(MeshBuilder& b, const TruckSlots& s, float zRear, float zFront, float railTop);
void AddBumper(MeshBuilder& b, int slot, Vector3 centre, Vector3 size);
// Round tank along Z with two straps.
void AddFuelTank(MeshBuilder& b, const TruckSlots& s, Vector3 centre, float radius, float length);
// Vertical stack from yBase to yTop; records the tip as attachment `name`.
void AddExhaustStack(MeshBuilder& b, Model& m, const TruckSlots& s, Vector3 base, float yTop,
                     const std::string& name);
// Mirror on an arm; `side` is -1 for the left, +1 for the right.
void AddMirror(MeshBuilder& b, const TruckSlots& s, Vector3 mount, float side);
// A pair of lamps mirrored across x = 0.
void AddLampPair(MeshBuilder& b, const TruckSlots& s, float x, float y, float z, Vector2 size);
// Front windscreen and two side windows of a cab whose faces are at zFront and x = +-halfWidth.
void AddCabWindows(MeshBuilder& b, const TruckSlots& s, float zFront, float halfWidth, float ySill,
                   float yTop, float sideDepth);
void AddNeonStrip(MeshBuilder& b, const TruckSlots& s, float y, float zRear, float zFront);

struct AxleLayout {
  std::vector<float> z;  // front to rear
  float radius = 0.53f;
  float width = 0.36f;
  float track = 2.06f;  // centre to centre across the axle
  int steered = 1;
  int segments = 12;
  int treadRidges = 12;
};

// Wheel mesh and "wheel{i}{L,R}" attachments; left wheels are turned so the rim faces outward.
void AddWheels(Model& m, const TruckSlots& s, const AxleLayout& axles);
// Driver seat and eye point, left-hand drive.
void AddDriverPoints(Model& m, Vector3 seat);

// A cab as a box: back and front faces, floor and roof heights, full width.
struct CabBox {
  float zBack, zFront, yBottom, yTop, width;
};

// American-style front: cab, long hood ending at hoodFront with its top at hoodTop, chrome grille,
// fenders over the front axle at frontAxleZ, headlights.
void AddConventionalFront(MeshBuilder& b, const TruckSlots& s, const CabBox& cab, float hoodFront,
                          float hoodTop, float frontAxleZ);
// Flat-front cab-over: windscreen on the front face, grille, lamps, steps.
void AddFlatFrontCab(MeshBuilder& b, const TruckSlots& s, const CabBox& cab);

// "headlightL"/"headlightR" facing +Z, and "taillightL"/"taillightR" facing -Z.
void AddLightPoints(Model& m, float x, float yFront, float zFront, float yRear, float zRear);
// Tow hitch at the rear end of the frame; records "coupling".
void AddRearHitch(MeshBuilder& b, Model& m, const TruckSlots& s, float z, float y);
}  // namespace hh::art
