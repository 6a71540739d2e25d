/*
 * Switches one player between driving and walking by changing which objects are active, which
 * camera and listener are enabled, and where the vehicle takes its input from. Update only
 * refreshes the two buttons; the switch itself happens in GetOut and GetIn, each of which checks
 * its own condition again before acting. GetOut records which driving controls were showing, and
 * GetIn reads that record back, both from this changer and from the one the same character left
 * last.
 */
#include "platform/vehicle/character_vehicle_changer.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh {

namespace {

// Skips objects already in the wanted state, since ShowButtons calls this every frame. Unset
// references are ignored.
void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
}

// Height is left out, so a walker 3 m away on the ground and 1 m lower than the door is at 3,
// within the default reach of 3.5.
float HorizontalDistance(Vector3 a, Vector3 b) {
  return Vector2::Distance({a.x, a.z}, {b.x, b.z});
}

}  // namespace

HH_BIND(CharacterVehicleChanger) {
  b.field("vehicle", &CharacterVehicleChanger::vehicle);
  b.field("drivingInput", &CharacterVehicleChanger::drivingInput);
  b.field("character", &CharacterVehicleChanger::character);
  b.field("characterControls", &CharacterVehicleChanger::characterControls);
  b.field("vehicleCamera", &CharacterVehicleChanger::vehicleCamera);
  b.field("door", &CharacterVehicleChanger::door);
  b.field("getOutButton", &CharacterVehicleChanger::getOutButton);
  b.field("getInButton", &CharacterVehicleChanger::getInButton);
  b.field("standstillSpeed", &CharacterVehicleChanger::standstillSpeed);
  b.field("reach", &CharacterVehicleChanger::reach);
  b.field("startsInVehicle", &CharacterVehicleChanger::startsInVehicle);
  b.field("onGetIn", &CharacterVehicleChanger::onGetIn);
  b.field("onGetOut", &CharacterVehicleChanger::onGetOut);
  b.readonly("inVehicle", [](const CharacterVehicleChanger& c) { return c.inVehicle(); });
  b.readonly("canGetOut", [](const CharacterVehicleChanger& c) { return c.canGetOut(); });
  b.readonly("canGetIn", [](const CharacterVehicleChanger& c) { return c.canGetIn(); });
  b.method("GetOut", &CharacterVehicleChanger::GetOut);
  b.method("GetIn", &CharacterVehicleChanger::GetIn);
}

bool CharacterVehicleChanger::canGetOut() const {
  const VehicleController* v = vehicle.get();
  // GetOut uses door and character without further checks, so both are required here.
  return inVehicle_ && v && character && door && v->speed() < standstillSpeed;
}

bool CharacterVehicleChanger::canGetIn() const {
  const GameObject* walker = character.get();
  // A walker still hidden is in another vehicle.
  return !inVehicle_ && walker && walker->activeSelf() && door &&
         HorizontalDistance(walker->transform().position(), door->position()) <= reach;
}

void CharacterVehicleChanger::Start() {
  // inVehicle_ already starts as true, so this branch only hides the walker, and the vehicle keeps
  // the input source it was set up with.
  if (startsInVehicle) {
    Show(character, false);
    Show(characterControls, false);
  } else {
    inVehicle_ = false;
    Park();
    // Never driven yet: all of its controls come up when the player first gets in.
    shown_.assign(vehicleControls.size(), true);
  }
  ShowButtons();
}

void CharacterVehicleChanger::Park() {
  // Names this changer's own object as the source, so the vehicle gets the fixed answers declared
  // in the header: no steering or throttle, full handbrake.
  if (VehicleController* v = vehicle.get()) v->inputSource = Ref<GameObject>(&gameObject());
}

// Looks for the changer marked as last left by the same character and finds the control in its
// list. If the player hid a shared control in vehicle A, its entry there is false, and it stays
// hidden on getting into B even though B's own record says true.
bool CharacterVehicleChanger::LeftShown(const GameObject* control) const {
  std::vector<CharacterVehicleChanger*> changers;
  world().FindObjectsOfType(changers, true);
  for (const CharacterVehicleChanger* c : changers) {
    if (!c->lastLeft_ || c->character.get() != character.get()) continue;
    for (size_t i = 0; i < c->vehicleControls.size() && i < c->shown_.size(); ++i)
      if (c->vehicleControls[i].get() == control) return c->shown_[i];
  }
  return true;
}

void CharacterVehicleChanger::Update() {
  ShowButtons();
}

void CharacterVehicleChanger::ShowButtons() {
  Show(getOutButton, canGetOut());
  Show(getInButton, canGetIn());
}

void CharacterVehicleChanger::SetVehicleView(bool on) {
  if (GameObject* cam = vehicleCamera.get()) {
    // Only the components are switched, so the camera object stays active.
    if (auto* c = cam->GetComponent<Camera>()) c->SetEnabled(on);
    if (auto* l = cam->GetComponent<AudioListener>()) l->SetEnabled(on);
  }
}

void CharacterVehicleChanger::GetOut() {
  if (!canGetOut()) return;
  inVehicle_ = false;
  Park();
  shown_.assign(vehicleControls.size(), false);
  for (size_t i = 0; i < vehicleControls.size(); ++i) {
    // Read before the next line hides the control, after which activeSelf would be false for each
    // one.
    shown_[i] = vehicleControls[i] && vehicleControls[i]->activeSelf();
    Show(vehicleControls[i], false);
  }
  // Set down before its controls wake, so they start from the pose it stands in.
  const float yaw = door->eulerAngles().y;
  // Only the door's yaw is used, so the character stands upright even if the vehicle is parked on
  // a slope.
  character->transform().SetPositionAndRotation(door->position(), Quaternion::Euler(0, yaw, 0));
  Show(character, true);
  Show(characterControls, true);
  SetVehicleView(false);
  std::vector<CharacterVehicleChanger*> changers;
  world().FindObjectsOfType(changers, true);
  // Moves the mark to this changer and clears it on the others that share the character, so
  // LeftShown finds a single record to go by.
  for (CharacterVehicleChanger* c : changers)
    if (c->character.get() == character.get()) c->lastLeft_ = c == this;
  // Refreshed at once, so onGetOut listeners see the buttons already matching the new state.
  ShowButtons();
  onGetOut.Invoke();
  log().Info("on foot");
}

void CharacterVehicleChanger::GetIn() {
  if (!canGetIn()) return;
  inVehicle_ = true;
  Show(characterControls, false);
  Show(character, false);
  SetVehicleView(true);
  // What the player had hidden in the vehicle it left stays hidden here; this vehicle's own controls
  // come up as they were when the player last left it.
  for (size_t i = 0; i < vehicleControls.size() && i < shown_.size(); ++i) {
    const GameObject* control = vehicleControls[i].get();
    // Both records must agree; a control that fails either test is left inactive, as GetOut left
    // it.
    if (shown_[i] && LeftShown(control)) Show(vehicleControls[i], true);
  }
  // Replaces the parked source set by Park, which releases the handbrake to whatever the driving
  // input answers.
  vehicle->inputSource = drivingInput;
  ShowButtons();
  onGetIn.Invoke();
  log().Info("driving");
}

}  // namespace hh
