#pragma once
// Body-part options for the playable trucks, fitted in the garage: six body categories (front bumper,
// rear bumper, side skirt, hood, roof, spoiler) and wheels. Option 0 of a body category is the stock
// truck (no extra part); options 1.. are parts placed in the truck's model space (ground at y = 0).
// Wheel options are whole wheels in the stock wheel's own space (axle along X, rim face on +X).
#include <array>
#include <string>
#include <vector>

#include "content/art/model.h"
#include "content/art/truck_models.h"

namespace hh::art {

inline constexpr int kTuningBodyCategories = 6;

struct TuningOption {
  std::string name;  // shown on the garage panel
  MeshData mesh;     // empty for the stock option of a body category
};

struct TuningKit {
  std::array<std::vector<TuningOption>, kTuningBodyCategories> body;
  std::vector<TuningOption> wheels;
};

// Points of a truck (model space, x = 0 on the centre line) the parts are placed from.
struct TuningAnchors {
  float width;       // the cab's width
  Vector3 front;     // middle of the stock front bumper's face
  Vector3 rear;      // middle of the frame's rear end
  float skirtFront;  // free run along each side between the axles, z from front to rear
  float skirtRear;
  float skirtTop;
  float skirtBottom;
  float skirtX;      // half width at the skirts, outside tanks and boxes
  Vector3 hood;      // on the hood top, or on the flat front under the windscreen
  float hoodLength;  // conventional hoods only
  bool flatFront;
  Vector3 roof;     // on the roof, toward its front
  Vector3 spoiler;  // the top edge a deflector or wing sits on
};

TuningAnchors TuningAnchorsOf(TruckStyle style);

// The kit of one truck. Adds the slots its parts use ("wheelTone1", "wheelTone2") to the truck's
// model, so parts and truck draw with one material list.
TuningKit BuildTuningKit(TruckStyle style, Model& truck);

}  // namespace hh::art
