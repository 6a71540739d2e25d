#include "platform/vehicle/character_vehicle_changer.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh {

namespace {

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
}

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
  b.readonly("inVehicle", [](const CharacterVehicleChanger& c) { return c.inVehicle(); });
  b.readonly("canGetOut", [](const CharacterVehicleChanger& c) { return c.canGetOut(); });
  b.readonly("canGetIn", [](const CharacterVehicleChanger& c) { return c.canGetIn(); });
  b.method("GetOut", &CharacterVehicleChanger::GetOut);
  b.method("GetIn", &CharacterVehicleChanger::GetIn);
}

bool CharacterVehicleChanger::canGetOut() const {
  const VehicleController* v = vehicle.get();
  return inVehicle_ && v && character && door && v->speed() < standstillSpeed;
}

bool CharacterVehicleChanger::canGetIn() const {
  const GameObject* walker = character.get();
  return !inVehicle_ && walker && door &&
         HorizontalDistance(walker->transform().position(), door->position()) <= reach;
}

void CharacterVehicleChanger::Start() {
  Show(character, false);
  Show(characterControls, false);
  ShowButtons();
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
    if (auto* c = cam->GetComponent<Camera>()) c->SetEnabled(on);
    if (auto* l = cam->GetComponent<AudioListener>()) l->SetEnabled(on);
  }
}

void CharacterVehicleChanger::GetOut() {
  if (!canGetOut()) return;
  inVehicle_ = false;
  vehicle->inputSource = Ref<GameObject>(&gameObject());
  shown_.assign(vehicleControls.size(), false);
  for (size_t i = 0; i < vehicleControls.size(); ++i) {
    shown_[i] = vehicleControls[i] && vehicleControls[i]->activeSelf();
    Show(vehicleControls[i], false);
  }
  // Set down before its controls wake, so they start from the pose it stands in.
  const float yaw = door->eulerAngles().y;
  character->transform().SetPositionAndRotation(door->position(), Quaternion::Euler(0, yaw, 0));
  Show(character, true);
  Show(characterControls, true);
  SetVehicleView(false);
  ShowButtons();
  log().Info("on foot");
}

void CharacterVehicleChanger::GetIn() {
  if (!canGetIn()) return;
  inVehicle_ = true;
  Show(characterControls, false);
  Show(character, false);
  SetVehicleView(true);
  for (size_t i = 0; i < vehicleControls.size() && i < shown_.size(); ++i)
    if (shown_[i]) Show(vehicleControls[i], true);
  vehicle->inputSource = drivingInput;
  ShowButtons();
  log().Info("driving");
}

}  // namespace hh
