#pragma once
// A loading place worked by a stationary log crane: the crane stands beside the place facing it, its
// pile of loose logs lies a quarter turn round to its right, and its lever panel shows while the
// truck or its trailer stands at the place. Built once for every loading place a world has.
#include "content/art/model.h"

namespace hh {
class CraneControl;
class GameObject;
class GrabHold;
class MachinePanelZone;
class Transform;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;
struct DrivingHud;

// Where the trailer should stand: the place's centre, and its +Z pointing from the crane across the
// place (the trailer lies along the place's X).
struct CraneSitePlace {
  art::Pose pose;
  int index = 0;  // varies the pile's logs from site to site
};

struct LogCraneSite {
  GameObject* crane = nullptr;  // "LogCrane" (under the given parent)
  CraneControl* control = nullptr;
  GrabHold* grab = nullptr;          // on ".../turret/boom/jib/link/rotator/GrabZone"
  GameObject* panel = nullptr;       // "Canvas/ControlPanel/MachinePanel"
  MachinePanelZone* zone = nullptr;  // on "LogCrane/LoaderZone"
  Transform* view = nullptr;         // "LogCrane/CraneView": where the crane view's camera stands
  Transform* pileCentre = nullptr;   // "LogCrane/PileCentre", on the ground
};

// The crane's slewing axis stands this far from the place's centre line; the pile's logs lie this
// far round (degrees, clockwise from the place) at these distances from the axis.
inline constexpr float kCraneAxisFromPlace = 7.5f;
inline constexpr float kPileBearing = 95;
inline constexpr float kPileNearest = 4.5f;
inline constexpr float kPileSpacing = 1.5f;
inline constexpr int kPileLogs = 5;

// The crane, its pile and its zone go under `parent`, so they sleep and wake with it.
LogCraneSite BuildLogCraneSite(World& world, MaterialPalette& palette, const DrivingHud& hud,
                               Transform& parent, const CraneSitePlace& place);

}  // namespace hh::content
