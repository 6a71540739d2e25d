#pragma once
// The player's side of a playable scene: the drivable truck or machine (tag "Vehicle", with wheels, engine,
// fuel, sounds and its "Body" collider), its log trailer (tag "Trailer", with a load zone that
// carries logs), the touch driving input wired to the HUD, the truck camera rig and the sun.
#include <optional>

#include "content/art/model.h"
#include "content/art/truck_models.h"
#include "content/mission/machine_rig.h"

namespace hh {
class CabSteeringWheel;
class FuelModule;
class GameObject;
class DumpTruck;
class GearController;
class IgnitionSwitch;
class MobileVehicleInputProvider;
class Rigidbody;
class TruckCam;
class VehicleController;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;
struct DrivingHud;

// Style and paint default to the truck the player has in use ("CurrentVehicle" in the garage list).
struct PlayerRigOptions {
  std::optional<art::TruckStyle> style;
  bool withTrailer = true;
  std::optional<Color> paint;
  // A machine job drives its machine instead: no truck, no trailer.
  std::optional<MachineKind> machine;
};

struct PlayerRig {
  GameObject* truck = nullptr;                // "Truck", tag "Vehicle"
  GameObject* body = nullptr;                 // "Truck/Body", tag "Body"
  GameObject* cockpit = nullptr;              // "Truck/CockpitCamera"
  GameObject* cabInterior = nullptr;          // "Truck/CabInterior", shown in the cockpit view only
  CabSteeringWheel* steeringWheel = nullptr;  // on "Truck/CabInterior/SteeringWheel"
  GameObject* trailer = nullptr;              // "Trailer", tag "Trailer" (null without one)
  GameObject* loadZone = nullptr;             // "Trailer/LoadZone", tag "Trailer"
  GameObject* drivingInput = nullptr;         // "Canvas/DrivingInput": provider and gear lever behaviour
  VehicleController* controller = nullptr;
  FuelModule* fuel = nullptr;
  Rigidbody* truckBody = nullptr;
  MobileVehicleInputProvider* input = nullptr;
  GearController* gear = nullptr;
  DumpTruck* dumpBody = nullptr;  // on the truck when it has a dump body ("Canvas/ControlPanel/DumpPanel")
  IgnitionSwitch* ignition = nullptr;  // on "Canvas/ControlPanel/Ignition", with its StartAnim
  TruckCam* camera = nullptr;          // on "CameraRig"; its camera is tagged "MainCamera"
  GameObject* leverPanel = nullptr;    // the dump body's or the machine's panel, shown while driving
  std::optional<MachineRig> machine;   // when the player drives a machine: then `truck` is the machine
};

// The truck stands at start (its origin on the ground, facing the pose's +Z), the trailer coupled
// behind it; the HUD's widgets are wired to the driving input, the gauges and the camera button.
PlayerRig SpawnPlayerRig(World& world, MaterialPalette& palette, const DrivingHud& hud,
                         const art::Pose& start, const PlayerRigOptions& options = {});

// A directional light tilted down by pitch degrees, facing yaw.
GameObject& SpawnSun(World& world, float pitch, float yaw, float intensity = 1.15f);

}  // namespace hh::content
