#include "content/mission/on_foot_rig.h"

#include <string>

#include "cameras/truck_cam.h"
#include "content/art/driver_model.h"
#include "content/menu/menu_widgets.h"
#include "content/mission/camera_view_switch.h"
#include "content/mission/drive_gauges.h"
#include "content/mission/driver_seat.h"
#include "content/mission/driving_hud.h"
#include "content/mission/machine_rig.h"
#include "content/mission/player_rig.h"
#include "content/world_kit.h"
#include "driving/ignition_switch.h"
#include "driving/mobile_control2.h"
#include "driving/on_foot_desk_input.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/key_bindings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/character_vehicle_changer.h"
#include "platform/vehicle/mobile_input_button.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh::content {

namespace {

namespace M = menu;

constexpr const char* kChangeKeys = "R|Pad RS";
constexpr const char* kMouseModeKeys = "M";
constexpr float kCapsuleRadius = 0.3f;
constexpr float kStickSize = 300;  // canvas units; the knob travels a third of it
constexpr float kKnobSize = 120;
// The driver's door: this far out from the cab's side, level with the seat.
constexpr float kDoorClearance = 1.0f;

void DressDriver(MaterialPalette& palette) {
  palette.Set("driverShirt", MakeColourMaterial("driverShirt", Color{1.0f, 0.48f, 0.08f, 1}, 0.25f));
  palette.Set("driverTrousers", MakeColourMaterial("driverTrousers", Color{0.12f, 0.16f, 0.28f, 1}));
  palette.Set("driverSkin", MakeColourMaterial("driverSkin", Color{0.86f, 0.66f, 0.52f, 1}));
  palette.Set("driverBoots", MakeColourMaterial("driverBoots", Color{0.22f, 0.15f, 0.1f, 1}));
}

// The walker's origin is the middle of its capsule; the figure stands on the capsule's foot.
GameObject& SpawnWalker(World& world, MaterialPalette& palette) {
  GameObject& walker = world.CreateObject("Walker");
  walker.SetActive(false);  // in the cab until the player gets out: nothing to hit, nothing drawn
  CharacterController& cc = walker.AddComponent<CharacterController>();
  cc.height = art::kDriverHeight;
  cc.radius = kCapsuleRadius;
  cc.stepOffset = 0.4f;  // a kerb or a low step; not the truck's frame
  cc.slopeLimit = 45;
  DressDriver(palette);
  SpawnModel(world, art::BuildDriver(), palette, "Driver", {{0, -art::kDriverHeight / 2, 0}},
             &walker.transform());
  GameObject& head = world.CreateObject("Camera", &walker.transform());
  // Just in front of the face and under the cap's peak, so neither shows.
  head.transform().SetLocalPosition({0, art::kDriverEyeHeight - art::kDriverHeight / 2, 0.17f});
  head.SetTag("MainCamera");
  Camera& camera = head.AddComponent<Camera>();
  camera.fieldOfView = 60;
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = 900;
  head.AddComponent<AudioListener>();
  return walker;
}

ui::RectTransform& Stick(World& world, Transform& panel, const char* name, Vector2 anchor, Vector2 at,
                         const char* keys) {
  ui::RectTransform& r = ui::CreateUiObject(world, name, &panel);
  r.SetAnchors(anchor, anchor);
  r.SetAnchoredPosition(at);
  r.SetSizeDelta({kStickSize, kStickSize});
  ui::Image& ring = r.gameObject().AddComponent<ui::Image>();
  ring.sprite = "Circle";
  ring.color = Color{1, 1, 1, 0.16f};
  ring.raycastTarget = false;
  ui::RectTransform& knob = ui::CreateUiObject(world, "Knob", &r.transform());
  knob.SetSizeDelta({kKnobSize, kKnobSize});
  ui::Image& dot = knob.gameObject().AddComponent<ui::Image>();
  dot.sprite = "Circle";
  dot.color = Color{1, 1, 1, 0.45f};
  dot.raycastTarget = false;
  KeyCap(world, r.transform(), keys, {0.5f, 1}, {0, 30});
  return r;
}

// Between the two sticks' rests: what the mouse does, looking round (captured) or pressing the sticks.
void MouseModeButton(World& world, Transform& panel, OnFootDeskInput& desk) {
  ui::Button& button =
      M::MakeButton(world, panel, "MouseMode", "MOUSE: LOOK", {{0, 110}, {400, 90}}, M::style::kQuiet);
  ui::RectTransform& r = *button.GetComponent<ui::RectTransform>();
  r.SetAnchors({0.5f, 0}, {0.5f, 0});
  KeyCap(world, r.transform(), "M", {1, 0}, {-25, 25});
  button.gameObject().AddComponent<ui::KeyButton>().keys = kMouseModeKeys;
  button.onClick.AddPersistent(desk, "ToggleMouse");
  desk.mouseModeLabel = Ref<ui::Text>(r.transform().Find("Label")->gameObject().GetComponent<ui::Text>());
}

// The panel is the canvas itself: its rectangle spans the screen with the canvas scale as its own, so a
// touch's panel point times that scale is its screen pixel.
GameObject& BuildPanel(World& world, GameObject& walker, MobileControl2*& control) {
  ui::Canvas& canvas = ui::CreateCanvas(world, "OnFoot", -1);
  canvas.screenMatchMode = ui::ScreenMatchMode::Expand;
  GameObject& panel = canvas.gameObject();
  panel.SetActive(false);  // wakes when the player first gets out, with the walker set down
  panel.AddComponent<ui::Image>().color = Color::clear();
  Stick(world, panel.transform(), "AnalogLeft", {0, 0}, {330, 300}, "W A S D");
  Stick(world, panel.transform(), "LookDirection", {1, 0}, {-330, 300}, "MOUSE");
  control = &panel.AddComponent<MobileControl2>();
  control->player = Ref<GameObject>(&walker);
  OnFootDeskInput& desk = panel.AddComponent<OnFootDeskInput>();
  desk.control = Ref<MobileControl2>(control);
  MouseModeButton(world, panel.transform(), desk);
  return panel;
}

GameObject& ChangeButton(World& world, const DrivingHud& hud, const char* name, const char* label) {
  ui::Button& button =
      M::MakeButton(world, hud.controlPanel->transform(), name, label, {{-330, -200}, {200, 110}});
  ui::RectTransform& r = *button.GetComponent<ui::RectTransform>();
  r.SetAnchors({1, 1}, {1, 1});
  KeyCap(world, r.transform(), "R", {1, 0}, {-25, 25});
  button.gameObject().AddComponent<ui::KeyButton>().keys = kChangeKeys;
  button.gameObject().SetActive(false);
  return button.gameObject();
}

// Level with the driver's seat, clear of the vehicle's left side, facing the way the vehicle faces.
Transform& DriverDoor(World& world, GameObject& vehicle, const GameObject* cockpit) {
  GameObject& door = world.CreateObject("DriverDoor", &vehicle.transform());
  const BoxCollider* chassis = vehicle.GetComponent<BoxCollider>();
  const float side = chassis ? chassis->center.get().x - chassis->size.get().x / 2 : -1.3f;
  // The cockpit may ride on a part that turns (an excavator's upper): its place at rest counts.
  const float seatZ =
      cockpit ? vehicle.transform().InverseTransformPoint(cockpit->transform().position()).z : 2;
  // A vehicle's origin is 1 m above the ground; the walker's is half its height above its feet.
  door.transform().SetLocalPosition({side - kDoorClearance, -1.0f + art::kDriverHeight / 2 + 0.1f, seatZ});
  return door.transform();
}

void AddVehicleControls(World& world, const DrivingHud& hud, GameObject* ownPanel,
                        CharacterVehicleChanger& changer) {
  GameObject* controls[] = {hud.wheelGroup,
                            hud.buttonGroup,
                            &hud.pedal->gameObject(),
                            &hud.brake->gameObject(),
                            &hud.handbrake->gameObject(),
                            &hud.horn->gameObject(),
                            &hud.gearLever->gameObject(),
                            &hud.ignitionButton->gameObject(),
                            &hud.cameraButton->gameObject(),
                            world.FindByPath("Canvas/ControlPanel/DragArea"),
                            ownPanel};
  for (GameObject* o : controls)
    if (o) changer.vehicleControls.push_back(Ref<GameObject>(o));
}

// What one vehicle the walker can take brings to its changer and seat.
struct Seat {
  std::string name;  // prefixes the changer's object and buttons; empty for the player's own truck
  GameObject* root = nullptr;
  VehicleController* controller = nullptr;
  GameObject* cockpit = nullptr;
  GameObject* cabInterior = nullptr;
  GameObject* ownPanel = nullptr;  // the vehicle's lever panel, shown while it is driven
  bool occupied = true;            // the player starts in it
};

CharacterVehicleChanger& AddChanger(World& world, const DrivingHud& hud, const PlayerRig& rig,
                                    const OnFootRig& foot, const Seat& seat, GameObject& getOut,
                                    GameObject& getIn) {
  GameObject& o = world.CreateObject(seat.name + "VehicleChanger");
  CharacterVehicleChanger& changer = o.AddComponent<CharacterVehicleChanger>();
  changer.vehicle = Ref<VehicleController>(seat.controller);
  changer.drivingInput = Ref<GameObject>(rig.drivingInput);
  changer.character = Ref<GameObject>(foot.walker);
  changer.characterControls = Ref<GameObject>(foot.panel);
  changer.vehicleCamera =
      rig.camera ? Ref<GameObject>(rig.camera->thisCam ? &rig.camera->thisCam->gameObject() : nullptr)
                 : Ref<GameObject>();
  changer.door = Ref<Transform>(&DriverDoor(world, *seat.root, seat.cockpit));
  changer.getOutButton = Ref<GameObject>(&getOut);
  changer.getInButton = Ref<GameObject>(&getIn);
  changer.startsInVehicle = seat.occupied;
  AddVehicleControls(world, hud, seat.ownPanel, changer);
  getOut.GetComponent<ui::Button>()->onClick.AddPersistent(changer, "GetOut");
  getIn.GetComponent<ui::Button>()->onClick.AddPersistent(changer, "GetIn");

  DriverSeat& driver = o.AddComponent<DriverSeat>();
  driver.vehicle = Ref<VehicleController>(seat.controller);
  driver.cockpit = seat.cockpit ? Ref<Transform>(&seat.cockpit->transform()) : Ref<Transform>();
  driver.cabInterior = Ref<GameObject>(seat.cabInterior);
  driver.truckCam = Ref<TruckCam>(rig.camera);
  driver.views = Ref<CameraViewSwitch>(hud.cameraButton->GetComponent<CameraViewSwitch>());
  driver.ignition = Ref<IgnitionSwitch>(rig.ignition);
  driver.gauges = Ref<DriveGauges>(hud.speedText->GetComponent<DriveGauges>());
  driver.horn = Ref<MobileInputButton>(hud.horn);
  if (seat.occupied && rig.camera) driver.KeepFraming(*rig.camera);
  changer.onGetIn.AddPersistent(driver, "Take");
  return changer;
}

}  // namespace

OnFootRig SpawnOnFoot(World& world, MaterialPalette& palette, const DrivingHud& hud, const PlayerRig& rig) {
  OnFootRig out;
  out.walker = &SpawnWalker(world, palette);
  out.panel = &BuildPanel(world, *out.walker, out.control);
  out.getOut = &ChangeButton(world, hud, "GetOut", "GET OUT");
  out.getIn = &ChangeButton(world, hud, "GetIn", "GET IN");
  Seat truck{"", rig.truck, rig.controller, rig.cockpit, rig.cabInterior, rig.leverPanel, true};
  CharacterVehicleChanger& changer = AddChanger(world, hud, rig, out, truck, *out.getOut, *out.getIn);
  out.changer = &changer;
  return out;
}

CharacterVehicleChanger& AddParkedMachine(World& world, const DrivingHud& hud, const PlayerRig& rig,
                                          const OnFootRig& foot, const MachineRig& machine) {
  const std::string name = MachineName(machine.kind);
  GameObject& getOut = ChangeButton(world, hud, (name + "GetOut").c_str(), "GET OUT");
  GameObject& getIn = ChangeButton(world, hud, (name + "GetIn").c_str(), "GET IN");
  // Nobody in it: the engine stands still until the player turns the key.
  machine.controller->engineRunningAtStart = false;
  Seat seat{name, machine.root, machine.controller, machine.cockpit, machine.cabView, machine.panel.panel,
            false};
  CharacterVehicleChanger& changer = AddChanger(world, hud, rig, foot, seat, getOut, getIn);
  DriverSeat& driver = *changer.GetComponent<DriverSeat>();
  driver.chaseDistance = kMachineChaseDistance;
  driver.chaseHeight = kMachineChaseHeight;
  driver.chaseOffset = kMachineChaseOffset;
  driver.home = Ref<VehicleController>(rig.controller);
  changer.onGetOut.AddPersistent(driver, "Leave");
  return changer;
}

MachineRig ParkMachine(World& world, MaterialPalette& palette, const DrivingHud& hud, const PlayerRig& rig,
                       const OnFootRig& foot, MachineKind kind, const art::Pose& pose) {
  MachineRig machine = SpawnMachine(world, palette, hud, {kind, pose, false, nullptr});
  AddParkedMachine(world, hud, rig, foot, machine);
  return machine;
}

}  // namespace hh::content
