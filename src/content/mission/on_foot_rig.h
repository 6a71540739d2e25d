#pragma once
// The driver on foot: a walker (low-poly figure on a character controller, head camera "Camera"), the
// two-stick touch panel with keys, mouse and pad beside it, and the changer that hands the player between
// the truck and the walker through the HUD's GET OUT and GET IN buttons; a machine parked in the scene
// gets a changer of its own, so the walker can drive it too.
#include "content/art/model.h"
#include "content/mission/machine_rig.h"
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

// A machine parked in the scene (spawned with its panel put away) that the walker can take as it takes
// the truck: its own changer "<name>VehicleChanger", buttons "Canvas/ControlPanel/<name>GetOut" and
// "<name>GetIn", the door on its left side. It stands braked with its engine off until the player gets
// in; the HUD, camera, horn and ears then follow it, and the truck stands braked instead.
CharacterVehicleChanger& AddParkedMachine(World& world, const DrivingHud& hud, const PlayerRig& rig,
                                          const OnFootRig& foot, const MachineRig& machine);
// Spawns the machine at pose (on the ground, facing its +Z) and parks it for the walker as above.
MachineRig ParkMachine(World& world, MaterialPalette& palette, const DrivingHud& hud, const PlayerRig& rig,
                       const OnFootRig& foot, MachineKind kind, const art::Pose& pose);

}  // namespace hh::content
