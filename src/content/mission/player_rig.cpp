#include "content/mission/player_rig.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "cameras/camera_impact_relay.h"
#include "cameras/orlo_mobile_ui_drag2.h"
#include "cameras/truck_cam.h"
#include "content/art/trailer_models.h"
#include "content/menu/menu_trucks.h"
#include "content/mission/cab_interior_rig.h"
#include "content/mission/camera_view_switch.h"
#include "content/mission/dressed_truck.h"
#include "content/mission/drive_gauges.h"
#include "content/mission/driving_hud.h"
#include "content/mission/impact_rumble.h"
#include "content/mission/lever_panel.h"
#include "content/mission/machine_rig.h"
#include "content/mission/trailer_rig.h"
#include "content/mission/truck_sounds.h"
#include "content/world_kit.h"
#include "driving/dump_truck.h"
#include "driving/gear_controller.h"
#include "driving/ignition_switch.h"
#include "driving/mobile_vehicle_input_provider.h"
#include "driving/start_anim.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_wheel.h"
#include "shell/pref_keys.h"

namespace hh::content {

namespace {

constexpr float kTruckMass = 9000;  // kg, tractor unit with fuel
// Degrees a second the front wheels turn after the steering: lock to straight in about a third of a
// second, quick enough for keys and a thumb.
constexpr float kWheelTurnRate = 100;
// Backing a trailer is a walking-pace job: about 10 km/h at the governor in reverse.
constexpr float kReverseRatio = 10;
// A crawler first gear (26:1 overall with the final drive) pulls the rig up the steep grass beside
// the roads, where the old 14:1 stalled it near 15 %; the steps between gears stay under the
// gearbox's change band (2000 / 1150 rpm) so it never hunts, and top gear keeps the top speed.
constexpr float kGearRatios[] = {6.0f, 4.2f, 3.0f, 2.2f, 1.6f, 1.25f, 1.0f};
constexpr float kChassisTop = 1.3f;
// Trucks and trailers have their origin in the middle of the frame rather than on the ground, so the
// camera looks at the body and its line of sight starts clear of the ground.
constexpr Vector3 kTruckOrigin{0, 1.0f, 0};
// Nearer than the steering wheel is to the first-person eye.
constexpr float kNearClip = 0.3f;
constexpr int kCrankPercentPerSecond = 125;  // the starter turns for 0.8 s

// Box collider over a part of the body mesh's bounds, in the truck's space.
// A box between two ground-based model points, on an object whose origin is at kTruckOrigin.
void BoxOver(GameObject& o, Vector3 min, Vector3 max) {
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.center = (min + max) * 0.5f - kTruckOrigin;
  box.size = max - min;
}

// The chassis collider sits on the truck itself (tag "Vehicle"); the cab and hood collider on the
// child "Body" (tag "Body"), kept ahead of the coupling so the trailer's nose can swing over the frame.
// The model is the ground-based one.
GameObject& AddTruckColliders(World& world, GameObject& truck, const art::Model& model) {
  const Bounds b = model.body.ComputeBounds();
  const float wheelRadius =
      model.attachments.count("wheel0L") ? model.attachments.at("wheel0L").radius : 0.5f;
  const float bottom = std::max(b.min.y, wheelRadius * 1.1f);
  BoxOver(truck, {b.min.x, bottom, b.min.z},
          {b.max.x, std::max(bottom + 0.3f, kChassisTop - 0.25f), b.max.z});
  const float couplingZ =
      model.attachments.count("coupling") ? model.attachments.at("coupling").position.z : b.min.z;
  GameObject& body = world.CreateObject("Body", &truck.transform());
  body.SetTag("Body");
  BoxOver(body, {b.min.x, kChassisTop - 0.25f, std::min(couplingZ + 1.5f, b.max.z - 1)}, b.max);
  return body;
}

void AddWheels(const art::Model& model, const SpawnedModel& spawned, bool driven) {
  for (const std::string& name : art::WheelNames(model)) {
    GameObject* o = spawned.Part(name);
    if (!o) continue;
    const int axle = name[5] - '0';
    VehicleWheel& w = o->AddComponent<VehicleWheel>();
    w.radius = model.attachments.at(name).radius;
    w.steered = driven && axle < model.steeredAxles;
    w.powered = driven && axle >= model.steeredAxles;
    w.handbrake = w.powered;
  }
}

// The truck in use from the garage list, its style and paint; an index outside the list (an old or
// damaged save) falls back to the first truck, as the menu does.
const menu::TruckEntry& TruckInUse(World& world) {
  const std::span<const menu::TruckEntry> trucks = menu::TruckCatalogue();
  const int stored = prefkeys::Read(world.prefs(), prefkeys::kCurrentVehicle);
  return stored >= 0 && stored < int(trucks.size()) ? trucks[size_t(stored)] : trucks.front();
}

void AddCockpit(World& world, MaterialPalette& palette, art::TruckStyle style, const art::Model& model,
                PlayerRig& rig) {
  const CabInteriorRig cab =
      SpawnCabInterior(world, palette, *rig.truck, style, kTruckOrigin, model.FindSlot("glass"));
  rig.cabInterior = cab.root;
  rig.steeringWheel = cab.wheel;
  rig.cockpit = &world.CreateObject("CockpitCamera", &rig.truck->transform());
  rig.cockpit->transform().SetLocalPosition(cab.eye);
}

// A truck with a dump body tips it on a lever of its own, beside the gear lever.
constexpr LeverSpec kDumpLever[] = {{"Tip", "TIP", "V|Pad Up", "X|Pad Down"}};
constexpr float kDumpTipRate = 0.5f;  // degrees a frame at full lever: 30 a second at 60 frames
constexpr float kDumpTipMax = 50;

void AddDumpBody(World& world, const DrivingHud& hud, GameObject& body, PlayerRig& rig) {
  DumpTruck& dump = rig.truck->AddComponent<DumpTruck>();
  dump.dump = Ref<Transform>(&body.transform());
  dump.dumpRate = kDumpTipRate;
  dump.dumpXRotMin = 0;
  dump.dumpXRotMax = kDumpTipMax;
  const LeverPanel panel = BuildLeverPanel(world, hud.controlPanel->transform(), "DumpPanel", "DUMP",
                                           kDumpLever, dump, {1, 0}, {-480, 597});
  dump.dumpSlider = Ref<ui::Slider>(panel.levers.front());
  rig.dumpBody = &dump;
  rig.leverPanel = panel.panel;
}

// Returns the coupling point in the truck's space.
Vector3 SpawnTruck(World& world, MaterialPalette& palette, const art::Pose& start,
                   const PlayerRigOptions& options, const DrivingHud& hud, PlayerRig& rig) {
  const menu::TruckEntry& inUse = TruckInUse(world);
  const art::TruckStyle style = options.style.value_or(inUse.style);
  palette.Set("body", MakeColourMaterial("body", options.paint.value_or(inUse.paint), 0.7f, 0.1f));
  const art::Model onGround = art::BuildTruck(style);
  art::Model model = onGround;
  RebaseModel(model, kTruckOrigin);
  SpawnedModel spawned =
      SpawnModel(world, model, palette, "Truck", {start.Apply(kTruckOrigin), start.rotation});
  GameObject& truck = *spawned.root;
  truck.SetTag("Vehicle");
  rig.truck = &truck;
  rig.body = &AddTruckColliders(world, truck, onGround);
  AddWheels(model, spawned, true);
  Rigidbody& body = truck.AddComponent<Rigidbody>();
  body.mass = kTruckMass;
  body.angularDrag = 0.4f;
  body.SetCenterOfMass(Vector3{0, 0.85f, 0.2f} - kTruckOrigin);
  rig.truckBody = &body;
  rig.fuel = &truck.AddComponent<FuelModule>();
  rig.controller = &truck.AddComponent<VehicleController>();
  rig.controller->steerSpeed = kWheelTurnRate;
  rig.controller->reverseGearRatio = kReverseRatio;
  rig.controller->gearRatios.assign(std::begin(kGearRatios), std::end(kGearRatios));
  // The truck in use comes dressed as the garage left it: parts, paint and stance.
  if (style == inUse.style)
    DressTruck(world, palette, spawned, model,
               {style, int(&inUse - menu::TruckCatalogue().data()), kTruckOrigin, !options.paint});
  truck.AddComponent<CameraImpactRelay>();
  truck.AddComponent<ImpactRumble>();
  AddCockpit(world, palette, style, model, rig);
  if (GameObject* dumpBody = spawned.Part("dumpBody")) AddDumpBody(world, hud, *dumpBody, rig);
  AddTruckSounds(world, truck, *rig.controller, hud.horn);
  const auto coupling = model.attachments.find("coupling");
  return coupling != model.attachments.end() ? coupling->second.position : Vector3{0, 0.2f, -2};
}

// The lever panel of a machine takes the bottom middle, where the park button shows: the button (with
// its key cap under it) stands over the panel instead.
void RaiseParkButtonOver(World& world, GameObject& leverPanel) {
  GameObject* park = world.FindByPath("Canvas/ParkButton");
  auto* button = park ? park->GetComponent<ui::RectTransform>() : nullptr;
  const auto* panel = leverPanel.GetComponent<ui::RectTransform>();
  if (!button || !panel) return;
  constexpr float kCapBelow = 50;  // room for the key cap between the button and the panel
  const float panelTop = panel->anchoredPosition().y + panel->sizeDelta().y * 0.5f;
  button->SetAnchoredPosition(
      {button->anchoredPosition().x, panelTop + kCapBelow + button->sizeDelta().y * 0.5f});
}

// A machine job's machine stands where the truck would, tagged as the truck is; its lever panel is
// shown while it is driven.
void SpawnMachineAsVehicle(World& world, MaterialPalette& palette, const DrivingHud& hud,
                           const art::Pose& start, MachineKind kind, PlayerRig& rig) {
  MachineRig machine = SpawnMachine(world, palette, hud, {kind, start, true, nullptr});
  machine.root->SetTag("Vehicle");
  rig.truck = machine.root;
  rig.body = machine.body;
  rig.cockpit = machine.cockpit;
  rig.cabInterior = machine.cabView;
  rig.controller = machine.controller;
  rig.fuel = machine.fuel;
  rig.truckBody = machine.rigidbody;
  rig.leverPanel = machine.panel.panel;
  RaiseParkButtonOver(world, *machine.panel.panel);
  rig.machine = std::move(machine);
}

// The touch driving input and the gear lever behaviour share one object, as the lever expects.
void WireDrivingInput(World& world, const DrivingHud& hud, PlayerRig& rig) {
  GameObject& o = ui::CreateUiObject(world, "DrivingInput", &hud.canvas->transform()).gameObject();
  MobileVehicleInputProvider& in = o.AddComponent<MobileVehicleInputProvider>();
  in.throttleButton = Ref<MobileInputButton>(hud.pedal);
  in.steerLeftButton = Ref<MobileInputButton>(hud.steerLeft);
  in.steerRightButton = Ref<MobileInputButton>(hud.steerRight);
  in.handbrakeButton = Ref<MobileInputButton>(hud.handbrake);
  in.steeringWheel = Ref<SteeringWheel>(hud.wheel);
  in.steercont = Ref<GameObject>(hud.wheelGroup);
  in.buttoncont = Ref<GameObject>(hud.buttonGroup);
  GearController& gear = o.AddComponent<GearController>();
  gear.kovaSlider = Ref<ui::Slider>(hud.gearLever);
  hud.gearLever->onValueChanged.AddPersistent(gear, "ManualGear");
  hud.gearLever->onPointerUp.AddPersistent(gear, "ResetSliders");
  rig.drivingInput = &o;
  rig.input = &in;
  rig.gear = &gear;
  rig.controller->inputSource = Ref<GameObject>(&o);
  rig.controller->footBrakeButton = Ref<MobileInputButton>(hud.brake);
}

TruckCam& SpawnCameraRig(World& world, const art::Pose& start, PlayerRig& rig) {
  GameObject& root = world.CreateObject("CameraRig");
  root.transform().SetPositionAndRotation(start.Apply({0, 6, -12}), start.rotation);
  GameObject& pivot = world.CreateObject("Pivot", &root.transform());
  GameObject& cam = world.CreateObject("Camera", &pivot.transform());
  cam.SetTag("MainCamera");
  Camera& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 45;
  camera.nearClipPlane = kNearClip;
  camera.farClipPlane = 900;
  cam.AddComponent<AudioListener>();
  TruckCam& truckCam = root.AddComponent<TruckCam>();
  if (rig.trailer) {
    // High and far behind, looking at a point ahead of the cab: the trailer sits low in the frame,
    // the truck in the middle and the road ahead above it. The load never blocks the view.
    truckCam.TPSDistance = 23;
    truckCam.TPSHeight = 8.5f;
    truckCam.TPSOffset = {0, 1.5f, 6};
    truckCam.TPSPitchAngle = 1.5f;
  } else if (rig.machine) {
    truckCam.TPSDistance = kMachineChaseDistance;
    truckCam.TPSHeight = kMachineChaseHeight;
    truckCam.TPSOffset = kMachineChaseOffset;
  }
  truckCam.occlusionLayerMask = ~(1 << kCargoLayer);
  truckCam.playerCar = Ref<GameObject>(rig.truck);
  truckCam.pivot = Ref<GameObject>(&pivot);
  truckCam.thisCam = Ref<Camera>(&camera);
  rig.truck->GetComponent<CameraImpactRelay>()->truckCam = Ref<TruckCam>(&truckCam);
  return truckCam;
}

// The key button turns the engine on and off; its ring is the ignition indicator.
void WireIgnition(const DrivingHud& hud, PlayerRig& rig) {
  GameObject& key = hud.ignitionButton->gameObject();
  StartAnim& lamp = key.AddComponent<StartAnim>();
  lamp.anim = Ref<ui::Image>(hud.ignitionFill);
  lamp.speed = kCrankPercentPerSecond;
  IgnitionSwitch& ignition = key.AddComponent<IgnitionSwitch>();
  ignition.indicator = Ref<StartAnim>(&lamp);
  ignition.vehicle = Ref<VehicleController>(rig.controller);
  hud.ignitionButton->onClick.AddPersistent(ignition, "Press");
  rig.ignition = &ignition;
}

void WireHud(World& world, const DrivingHud& hud, PlayerRig& rig) {
  CameraViewSwitch& views = hud.cameraButton->gameObject().AddComponent<CameraViewSwitch>();
  views.truckCam = Ref<TruckCam>(rig.camera);
  views.cockpit = Ref<Transform>(&rig.cockpit->transform());
  views.cabInterior = Ref<GameObject>(rig.cabInterior);
  hud.cameraButton->onClick.AddPersistent(views, "NextView");

  DriveGauges& gauges = hud.speedText->gameObject().AddComponent<DriveGauges>();
  gauges.truckBody = Ref<Rigidbody>(rig.truckBody);
  gauges.fuelModule = Ref<FuelModule>(rig.fuel);
  gauges.drivingInput = Ref<MobileVehicleInputProvider>(rig.input);
  gauges.vehicle = Ref<VehicleController>(rig.controller);
  gauges.speedText = Ref<ui::Text>(hud.speedText);
  gauges.fuelText = Ref<ui::Text>(hud.fuelText);
  gauges.fuelFill = Ref<ui::Image>(hud.fuelFill);
  gauges.gearText = Ref<ui::Text>(hud.gearText);

  // A screen-wide drag region under the controls orbits the chase camera.
  ui::RectTransform& drag = ui::CreateUiObject(world, "DragArea", &hud.controlPanel->transform());
  drag.StretchToParent();
  drag.transform().SetAsFirstSibling();
  drag.gameObject().AddComponent<ui::Image>().color = Color::clear();
  drag.gameObject().AddComponent<Orlo_MobileUIDrag2>().orlocamera = Ref<TruckCam>(rig.camera);
}

}  // namespace

PlayerRig SpawnPlayerRig(World& world, MaterialPalette& palette, const DrivingHud& hud,
                         const art::Pose& start, const PlayerRigOptions& options) {
  PlayerRig rig;
  if (options.machine) {
    SpawnMachineAsVehicle(world, palette, hud, start, *options.machine, rig);
  } else {
    const Vector3 coupling = SpawnTruck(world, palette, start, options, hud, rig);
    if (options.withTrailer) {
      const TrailerRig trailer = SpawnTrailer(world, palette, *rig.truck, coupling);
      rig.trailer = trailer.trailer;
      rig.loadZone = trailer.loadZone;
    }
  }
  WireDrivingInput(world, hud, rig);
  rig.camera = &SpawnCameraRig(world, start, rig);
  WireHud(world, hud, rig);
  WireIgnition(hud, rig);
  return rig;
}

GameObject& SpawnSun(World& world, float pitch, float yaw, float intensity) {
  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetRotation(Quaternion::Euler(pitch, yaw, 0));
  Light& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.color = Color{1.0f, 0.96f, 0.88f};
  light.intensity = intensity;
  light.shadows = LightShadows::Soft;
  light.shadowStrength = 0.8f;
  return sun;
}

}  // namespace hh::content
