#pragma once
// The driver on foot: a walker (low-poly figure on a character controller, head camera "Camera"), the
// two-stick touch panel with keys, mouse and pad beside it, and the changer that hands the player between
// the truck and the walker through the HUD's GET OUT and GET IN buttons.
namespace hh {
class CharacterVehicleChanger;
class GameObject;
class MobileControl2;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;
struct DrivingHud;
struct PlayerRig;

struct OnFootRig {
  GameObject* walker = nullptr;  // "Walker", inactive while driving
  GameObject* panel = nullptr;   // "OnFoot": the sticks' canvas, shown while walking
  MobileControl2* control = nullptr;
  CharacterVehicleChanger* changer = nullptr;  // on "VehicleChanger"
  GameObject* getOut = nullptr;                // "Canvas/ControlPanel/GetOut"
  GameObject* getIn = nullptr;                 // "Canvas/ControlPanel/GetIn"
};

// After SpawnPlayerRig: the walker steps out by the truck's driver's door (left side of the cab).
OnFootRig SpawnOnFoot(World& world, MaterialPalette& palette, const DrivingHud& hud, const PlayerRig& rig);

}  // namespace hh::content
