// The cab's walls seen from inside: the body's own faces point outward and vanish from the seat.
#include <algorithm>
#include <cmath>

#include "content/art/cab_interior_parts.h"

namespace hh::art::cab {
namespace {

// Adds a flat box covering min..max in the frame's XY plane, centred on that plane so half its
// thickness lies on either side. A strip thinner than 1e-4 in either direction, negative sizes
// included, is dropped; AddPanelWithHole relies on this when its hole touches the panel's edge.
void AddStrip(MeshBuilder& b, const Xform& frame, Vector2 min, Vector2 max, float thickness) {
  const Vector2 size = max - min;
  if (size.x < 1e-4f || size.y < 1e-4f) return;
  const Vector2 mid = (min + max) * 0.5f;
  b.AddBox({size.x, size.y, thickness}, frame * Xform::At({mid.x, mid.y, 0}));
}

// The windscreen wall: upright below the knee, leaning back above it.
void AddWindscreenWall(MeshBuilder& b, const CabLayout& c) {
  const float w = c.halfWidth - kWallInset;
  const float z = c.zFront - kWallInset;
  b.SetMaterial(kCabTrimSlot);
  b.SetColor(colours::kPlastic);
  // The upright part fills exactly floor to knee, so the leaning frame below can start at kneeY
  // without a gap.
  b.AddBox({2 * w, c.kneeY - c.floorY, kWallThickness}, Xform::At({0, (c.kneeY + c.floorY) * 0.5f, z}));
  const float rise = c.roofY - c.kneeY;
  const float slope = std::sqrt(rise * rise + c.lean * c.lean);
  // Heights in the layout are vertical, but the leaning panel is measured along its slope. With
  // rise 0.8 and lean 0.6 the slope is 1.0 and stretch is 1.25, so a sill 0.4 above the knee sits
  // 0.5 up the panel. The roof must be higher than the knee, as rise is the divisor.
  const float stretch = slope / rise;  // metres along the wall per metre of height
  // The origin is on the knee line, so local y = 0 is the panel's foot. The negative pitch tips
  // local up towards -Z, bringing the top back by c.lean, where AddRoof starts its liner.
  const Xform frame = Xform::At({0, c.kneeY, z}, Vector3{-std::atan2(c.lean, rise) * math::kRad2Deg, 0, 0});
  const Vector2 holeMin{-c.screenHalfWidth, (c.sillY - c.kneeY) * stretch};
  const Vector2 holeMax{c.screenHalfWidth, (c.screenTopY - c.kneeY) * stretch};
  b.SetMaterial(kCabPaintSlot);
  b.SetColor(Color::white());
  AddPanelWithHole(b, frame, {-w, 0}, {w, slope - kWallInset}, holeMin, holeMax, kWallThickness);
  // A splitPost of zero means a one-piece screen; otherwise the post stands on the centreline over
  // the full height of the hole.
  if (c.splitPost > 0) {
    AddStrip(b, frame, {-c.splitPost * 0.5f, holeMin.y}, {c.splitPost * 0.5f, holeMax.y}, kWallThickness);
  }
  b.SetMaterial(kCabTrimSlot);
  b.SetColor(colours::kRubber);
  AddRubberFrame(b, frame, holeMin, holeMax, 0.035f);
}

// One side: door panel below the window, painted frame around it. `side` is -1 left, +1 right.
void AddSideWall(MeshBuilder& b, const CabLayout& c, float side) {
  const float x = side * (c.halfWidth - kWallInset);
  // Local x runs along the truck (+Z on the left wall, -Z on the right), local -z faces the cab.
  const Xform frame = Xform::At({x, 0, 0}, Vector3{0, side * 90.0f, 0});
  const float zIn = c.zBack + kWallInset, zOut = c.zFront - kWallInset;
  // Local x points along -Z on the right wall, so the ends are both negated and swapped to keep
  // min below max. With zIn = -0.5 and zOut = 1.0 the left wall runs -0.5 to 1.0 and the right
  // -1.0 to 0.5. Without the swap AddStrip would see negative sizes and draw nothing.
  const float u0 = side < 0 ? zIn : -zOut, u1 = side < 0 ? zOut : -zIn;
  const float h0 = side < 0 ? c.sideBackZ : -c.sideFrontZ, h1 = side < 0 ? c.sideFrontZ : -c.sideBackZ;
  b.SetMaterial(kCabTrimSlot);
  b.SetColor(colours::kDoorPanel);
  AddStrip(b, frame, {u0, c.floorY}, {u1, c.sideSillY}, kWallThickness);
  b.SetColor(colours::kPlastic);
  const float armZ = (c.sideBackZ + c.sideFrontZ) * 0.5f;
  // Subtracting side * offset moves a piece towards the middle of the cab on either wall.
  b.AddBox({0.09f, 0.05f, 0.5f}, Xform::At({x - side * 0.05f, c.sideSillY - 0.28f, armZ}), 0.015f);
  b.AddBox({0.03f, 0.04f, 0.14f}, Xform::At({x - side * 0.03f, c.sideSillY - 0.12f, c.sideFrontZ - 0.1f}));
  b.SetMaterial(kCabPaintSlot);
  b.SetColor(Color::white());
  // The hole starts at the panel's own lower edge, so the strip beneath it has no height and is
  // dropped. What remains is the header above the window and a pillar on each side.
  AddPanelWithHole(b, frame, {u0, c.sideSillY}, {u1, c.roofY}, {h0, c.sideSillY}, {h1, c.sideTopY},
                   kWallThickness);
  b.SetMaterial(kCabTrimSlot);
  b.SetColor(colours::kRubber);
  AddRubberFrame(b, frame, {h0, c.sideSillY}, {h1, c.sideTopY}, 0.03f);
}

void AddRoof(MeshBuilder& b, const CabLayout& c) {
  const float w = c.halfWidth - kWallInset;
  const float y = c.roofY - kWallInset;
  // The front edge is set back by the lean as well as the inset, to meet the top of the sloping
  // windscreen wall rather than its foot.
  const float zFront = c.zFront - c.lean - kWallInset, zBack = c.zBack + kWallInset;
  b.SetMaterial(kCabTrimSlot);
  b.SetColor(colours::kHeadliner);
  b.AddBox({2 * w, kWallThickness, zFront - zBack}, Xform::At({0, y, (zFront + zBack) * 0.5f}));
  // Sun visors folded up against the liner above each seat.
  b.SetColor(colours::kFabric);
  for (float x : {c.eye.x, -c.eye.x}) {
    b.AddBox({0.7f, 0.025f, 0.2f}, Xform::At({x, y - 0.03f, zFront - 0.13f}), 0.008f);
  }
  b.SetColor(colours::kPlastic);
  b.AddBox({0.5f, 0.05f, 0.22f}, Xform::At({0, y - 0.04f, zFront - 0.12f}), 0.01f);  // roof console
}

}  // namespace

// Builds the panel from four strips: bottom and top at full width, then left and right only as
// high as the hole, so no two overlap at the corners. A 2 by 1 panel with a hole from (0.5, 0.2)
// to (1.5, 0.8) gives two strips of 2 by 0.2 and two of 0.5 by 0.6.
void AddPanelWithHole(MeshBuilder& b, const Xform& frame, Vector2 outerMin, Vector2 outerMax, Vector2 holeMin,
                      Vector2 holeMax, float thickness) {
  // A hole reaching past the panel is cut back to its edge, otherwise the neighbouring strips
  // would stick out beyond the panel.
  holeMin = {std::max(holeMin.x, outerMin.x), std::max(holeMin.y, outerMin.y)};
  holeMax = {std::min(holeMax.x, outerMax.x), std::min(holeMax.y, outerMax.y)};
  AddStrip(b, frame, outerMin, {outerMax.x, holeMin.y}, thickness);
  AddStrip(b, frame, {outerMin.x, holeMax.y}, outerMax, thickness);
  AddStrip(b, frame, {outerMin.x, holeMin.y}, {holeMin.x, holeMax.y}, thickness);
  AddStrip(b, frame, {holeMax.x, holeMin.y}, {outerMax.x, holeMax.y}, thickness);
}

// Lays four bars centred on the hole's outline, half the width over the wall and half over the
// opening. The frame is shifted along local -z, which faces the cab on both the windscreen and the
// side walls.
void AddRubberFrame(MeshBuilder& b, const Xform& frame, Vector2 min, Vector2 max, float width) {
  const float h = width * 0.5f;
  const Xform in = frame * Xform::At({0, 0, -0.015f});
  AddStrip(b, in, {min.x - h, min.y - h}, {max.x + h, min.y + h}, 0.012f);
  AddStrip(b, in, {min.x - h, max.y - h}, {max.x + h, max.y + h}, 0.012f);
  // The uprights stop at the inner edges of the horizontal bars, which already cover the corners.
  AddStrip(b, in, {min.x - h, min.y + h}, {min.x + h, max.y - h}, 0.012f);
  AddStrip(b, in, {max.x - h, min.y + h}, {max.x + h, max.y - h}, 0.012f);
}

// The helpers each set their own material and colour before adding shapes, so they can run in any
// order. The builder is left on the trim slot with the rubber colour, so a caller adding more must
// set its own.
void AddCabShell(MeshBuilder& b, const CabLayout& c) {
  AddWindscreenWall(b, c);
  AddSideWall(b, c, -1);
  AddSideWall(b, c, 1);
  AddRoof(b, c);
  const float w = c.halfWidth - kWallInset;
  b.SetMaterial(kCabTrimSlot);
  b.SetColor(colours::kDoorPanel);
  const float zBack = c.zBack + kWallInset;
  b.AddBox({2 * w, c.roofY - c.floorY - 2 * kWallInset, kWallThickness},
           Xform::At({0, (c.roofY + c.floorY) * 0.5f, zBack}));
  b.SetColor(colours::kRubber);
  b.AddBox({2 * w, kWallThickness, c.zFront - c.zBack - 2 * kWallInset},
           Xform::At({0, c.floorY + kWallInset, (c.zFront + c.zBack) * 0.5f}));
}

void AddMirrorFaces(MeshBuilder& b, const CabLayout& c) {
  b.SetMaterial(kCabTrimSlot);
  for (float side : {-1.0f, 1.0f}) {
    // The layout holds the left mount: side -1 gives back mirrorMount.x unchanged, and side +1
    // flips it to the right.
    const Vector3 mount{side * -c.mirrorMount.x, c.mirrorMount.y, c.mirrorMount.z};
    const Vector3 centre = mount + Vector3{side * kMirrorReach, 0.02f, 0.12f};
    Vector3 toEye = c.eye - centre;
    // Dropping the height difference keeps the mirror upright, so it turns towards the eye only
    // about the vertical axis.
    toEye.y = 0;
    // Local +Z points away from the eye, which leaves the -Z face, where the glass goes, turned to
    // the driver.
    const Xform at = Xform::At(centre, Quaternion::LookRotation(-toEye.normalized()));
    b.SetColor(colours::kPlastic);
    b.AddBox({0.2f, 0.42f, 0.05f}, at, 0.015f);
    b.AddBox({0.04f, 0.04f, 0.16f}, Xform::At(mount + Vector3{side * 0.05f, 0.02f, 0.06f}));
    b.SetColor(colours::kMirror);
    // The housing's face is at z = -0.025 and the glass spans -0.030 to -0.024, so it stands 5 mm
    // proud and does not flicker against the plastic.
    b.AddBox({0.17f, 0.38f, 0.006f}, at * Xform::At({0, 0, -0.027f}));
  }
}

void AddSeats(MeshBuilder& b, const CabLayout& c) {
  b.SetMaterial(kCabTrimSlot);
  b.SetColor(colours::kFabric);
  // The backrest sits 0.3 behind the eye unless that would push it into the back wall; then it
  // stays 0.1 ahead of the wall. With the eye at z = 0 and the wall at -0.25, backZ is -0.15
  // instead of -0.3.
  const float backZ = std::max(c.eye.z - 0.3f, c.zBack + kWallInset + 0.1f);
  for (float x : {c.eye.x, -c.eye.x}) {
    b.AddBox({0.52f, 0.14f, 0.5f}, Xform::At({x, c.eye.y - 0.85f, backZ + 0.3f}), 0.04f);
    b.AddBox({0.5f, 0.72f, 0.13f}, Xform::At({x, c.eye.y - 0.42f, backZ}, Vector3{-10, 0, 0}), 0.04f);
    b.AddBox({0.28f, 0.18f, 0.1f}, Xform::At({x, c.eye.y + 0.05f, backZ - 0.08f}), 0.03f);
  }
}

}  // namespace hh::art::cab
