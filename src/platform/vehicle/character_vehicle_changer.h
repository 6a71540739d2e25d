#pragma once
// Hands the player between a vehicle and a walking character. Getting out (vehicle standing still)
// parks the vehicle on its handbrake, hides the driving controls, sets the character down beside the
// door facing out, and moves the view and the ears to the character's head; getting in (character within
// reach of the door) hands all of it back. The changer answers the vehicle's input queries while it is
// empty, so nothing else can drive it then. Several changers may share one character, one per vehicle
// it can take: the driving controls the player left hidden stay hidden in the next vehicle.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/vehicle/vehicle_input_provider.h"

namespace hh {

class VehicleController;

class CharacterVehicleChanger : public Behaviour, public VehicleInputProvider {
  HH_CLASS(CharacterVehicleChanger, Behaviour)

 public:
  Ref<VehicleController> vehicle;
  Ref<GameObject> drivingInput;       // the vehicle's input source while driven
  Ref<GameObject> character;          // the walker, inactive while driving
  Ref<GameObject> characterControls;  // the walker's controls, shown while walking
  Ref<GameObject> vehicleCamera;      // its Camera and AudioListener are the player's while driving
  Ref<Transform> door;                // where the character steps out: on the ground, facing away
  Ref<GameObject> getOutButton;       // shown while the vehicle stands still with the player inside
  Ref<GameObject> getInButton;        // shown while the walker is within reach of the door
  std::vector<Ref<GameObject>> vehicleControls;  // hidden while walking, as they were put back after
  float standstillSpeed = 0.5f;                  // m/s below which the driver may get out
  float reach = 3.5f;                            // metres from the door the walker may get in
  bool startsInVehicle = true;                   // false: a vehicle parked for the walker to take
  Event<> onGetIn;                               // the player took this vehicle
  Event<> onGetOut;                              // the player left it on foot

  bool inVehicle() const { return inVehicle_; }
  bool canGetOut() const;
  bool canGetIn() const;
  void GetOut();
  void GetIn();

  void Start() override;
  void Update() override;

  // Parked while empty: the handbrake on, nothing else.
  float Steering() override { return 0; }
  float Throttle() override { return 0; }
  float Brakes() override { return 0; }
  float Handbrake() override { return 1; }

 private:
  void SetVehicleView(bool on);
  void ShowButtons();
  void Park();
  // Whether the player had `control` shown in the vehicle it last got out of (shown if unknown there).
  bool LeftShown(const GameObject* control) const;

  bool inVehicle_ = true;
  bool lastLeft_ = false;    // the player got out of this vehicle last
  std::vector<bool> shown_;  // which vehicle controls were shown when the player got out
};

}  // namespace hh
