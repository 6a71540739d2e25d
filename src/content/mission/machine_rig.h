#pragma once
// A work machine as a drivable vehicle: the machine's model on a raycast vehicle (its wheels, or wheels
// hidden under its tracks) with engine, fuel and sounds, and the machine's lever class wired to a lever
// panel on the HUD. The player's rig spawns one instead of the truck for a machine job; a scene may also
// park one beside the truck for the player to walk to.
#include <optional>
#include <string_view>

#include "content/art/model.h"
#include "content/mission/lever_panel.h"
#include "content/world_kit.h"

namespace hh {
class Behaviour;
class FuelModule;
class GameObject;
class Rigidbody;
class Transform;
class VehicleController;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;
struct DrivingHud;

enum class MachineKind { Excavator, Grader, LogLoader, Tractor };

// The machine a mission is driven with: 4 excavator, 7 grader, 11 log loader, 12 tractor; none otherwise.
std::optional<MachineKind> MachineOf(int mission);
// The machine's object name: "Excavator", "Grader", "LogLoader", "Tractor"; its panel is "<name>Panel".
const char* MachineName(MachineKind kind);
// How fast the machine goes flat out on level ground: its top gear at the governor.
float TopSpeedKmhOf(MachineKind kind);

struct MachineSpawn {
  MachineKind kind = MachineKind::Excavator;
  art::Pose pose;          // on the ground, facing +Z
  bool panelShown = true;  // a parked machine's panel waits until the player gets in
  Transform* parent = nullptr;
};

struct MachineRig {
  MachineKind kind = MachineKind::Excavator;
  GameObject* root = nullptr;     // "<name>": Rigidbody, VehicleController, FuelModule, TruckSounds
  GameObject* body = nullptr;     // "<name>/Body", tag "Body": the cab and engine's box
  GameObject* cockpit = nullptr;  // where the operator's eyes are (on the slewing upper of an excavator)
  GameObject* cabView = nullptr;  // "CabView" by the cab, active in the cockpit view: clear windows
  VehicleController* controller = nullptr;
  FuelModule* fuel = nullptr;
  Rigidbody* rigidbody = nullptr;
  Behaviour* levers = nullptr;  // Arm_Controller, GrayderControl, LogKepceController or TractorKontrol
  LeverPanel panel;             // "Canvas/ControlPanel/<name>Panel"
  SpawnedModel model;           // the moving parts by their model names
};

// The chase view behind a machine: higher and further back than behind a bare truck, so the arm's work
// ahead and to the sides is in the view above the lever panel.
inline constexpr float kMachineChaseDistance = 15;
inline constexpr float kMachineChaseHeight = 9;
inline constexpr Vector3 kMachineChaseOffset{0, -0.5f, 1.5f};

// A part of the machine by its model name ("bucket", "grapple", ...), wherever it hangs; null if none.
GameObject* MachinePart(GameObject& machine, std::string_view part);

// The machine's controller has no input source: the player's rig (or a changer) gives it one.
MachineRig SpawnMachine(World& world, MaterialPalette& palette, const DrivingHud& hud,
                        const MachineSpawn& spawn);

}  // namespace hh::content
