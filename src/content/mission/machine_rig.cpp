#include "content/mission/machine_rig.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "cameras/camera_impact_relay.h"
#include "content/art/machine_models.h"
#include "content/mission/cab_interior.h"
#include "content/mission/cab_interior_rig.h"
#include "content/mission/driving_hud.h"
#include "content/mission/impact_rumble.h"
#include "content/mission/truck_sounds.h"
#include "driving/arm_controller.h"
#include "driving/grayder_control.h"
#include "driving/hydraulic_cylinder.h"
#include "driving/log_kepce_controller.h"
#include "driving/tractor_kontrol.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace hh::content {

namespace {

// As a truck's: the origin in the middle of the frame, so the camera looks at the machine's body.
constexpr Vector3 kOrigin{0, 1.0f, 0};
// The lever panel stands where the crane's does: bottom middle, between the steering and the gear lever.
constexpr Vector2 kPanelAnchor{0.5f, 0};
constexpr float kPanelBottom = 100;

// How a machine drives: heavy and slow, geared low. The final drive is not given: it follows from the
// top speed, which the top gear reaches at the governor (see GearFor).
struct DriveTune {
  float mass;
  float topKmh;
  float torque;
  float steer;
  std::vector<float> gears;
};

// A lever of the panel; `plusLowers` when +1 takes the part down, so the handle goes down with it.
struct LeverRow {
  LeverSpec spec;
  bool plusLowers;
};

struct MachineSpec {
  const char* name;
  const char* title;
  DriveTune drive;
};

MachineSpec SpecOf(MachineKind kind) {
  switch (kind) {
    // On tracks: a walking pace and a little more, one travel gear, and no more pull than it needs to
    // climb the quarry (an engine speed that follows the wheels within its rate: no surge on pulling
    // away with the overall ratio a walking pace takes).
    case MachineKind::Excavator:
      return {"Excavator", "EXCAVATOR", {14000, 8, 350, 30, {2.6f}}};
    case MachineKind::Grader:  // working speed in the low gears, a site road in the top one
      return {"Grader", "GRADER", {11000, 20, 1200, 45, {3.2f, 2.2f, 1.6f, 1.25f}}};
    case MachineKind::LogLoader:
      return {"LogLoader", "LOG LOADER", {12000, 20, 1300, 38, {3.2f, 2.2f, 1.6f}}};
    case MachineKind::Tractor:  // field work low, farm track high
      return {"Tractor", "TRACTOR", {6000, 25, 800, 40, {3.2f, 2.2f, 1.6f, 1.25f}}};
  }
  return {"Excavator", "EXCAVATOR", {14000, 8, 350, 30, {2.6f}}};
}

art::Model ModelOf(MachineKind kind) {
  switch (kind) {
    case MachineKind::Grader:
      return art::BuildGrader();
    case MachineKind::LogLoader:
      return art::BuildWheelLoader(art::LoaderTool::LogGrapple);
    case MachineKind::Tractor:
      return art::BuildTractor();
    case MachineKind::Excavator:
      break;
  }
  return art::BuildExcavator();
}

void BoxOver(GameObject& o, Vector3 min, Vector3 max) {
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.center = (min + max) * 0.5f - kOrigin;
  box.size = max - min;
}

// The frame's box on the machine itself; the cab and engine's on "Body", over the frame's length (an
// excavator's boom or a loader's arm reaching out ahead is not in it).
GameObject& AddColliders(World& world, GameObject& root, const art::Model& onGround, float wheelRadius) {
  const Bounds frame = onGround.body.ComputeBounds();
  const Bounds all = onGround.RestBounds();
  const float bottom = std::max(frame.min.y, wheelRadius * 1.1f);
  const float top = std::min(frame.max.y, bottom + 1.0f);
  BoxOver(root, {all.min.x, bottom, frame.min.z}, {all.max.x, std::max(top, bottom + 0.3f), frame.max.z});
  GameObject& body = world.CreateObject("Body", &root.transform());
  body.SetTag("Body");
  const float inset = 0.1f;  // clear of the frame's box, which the parts' own contacts would rub
  BoxOver(body, {frame.min.x + inset, top, frame.min.z + inset},
          {frame.max.x - inset, std::max(all.max.y, top + 0.5f), frame.max.z - inset});
  return body;
}

void AddWheel(GameObject& o, float radius, bool steered) {
  VehicleWheel& w = o.AddComponent<VehicleWheel>();
  w.radius = radius;
  w.steered = steered;
  w.powered = true;  // every wheel (or both tracks) drives a machine
  w.handbrake = true;
}

struct WheelSizes {
  float last = 0.5f;  // the radius the frame's box stands clear of
  float mean = 0.5f;  // of the driven wheels, what the gearing turns into speed
};

// The model's wheels; an excavator's are hidden in its tracks, two along each, the front pair steering.
WheelSizes AddWheels(World& world, const art::Model& model, SpawnedModel& spawned, MachineKind kind) {
  if (kind != MachineKind::Excavator) {
    WheelSizes sizes;
    float sum = 0;
    int count = 0;
    for (const std::string& name : art::WheelNames(model)) {
      GameObject* o = spawned.Part(name);
      if (!o) continue;
      sizes.last = model.attachments.at(name).radius;
      sum += sizes.last;
      ++count;
      AddWheel(*o, sizes.last, name[5] - '0' < model.steeredAxles);
    }
    sizes.mean = count > 0 ? sum / float(count) : sizes.last;
    return sizes;
  }
  constexpr float kTrackWheel = 0.42f, kTrackX = 1.1f, kTrackZ = 1.25f;
  for (int axle = 0; axle < 2; ++axle) {
    for (const char side : {'L', 'R'}) {
      const std::string name = "wheel" + std::to_string(axle) + side;
      GameObject& o = world.CreateObject(name, &spawned.root->transform());
      o.transform().SetLocalPosition(
          Vector3{side == 'L' ? -kTrackX : kTrackX, kTrackWheel, axle == 0 ? kTrackZ : -kTrackZ} - kOrigin);
      AddWheel(o, kTrackWheel, axle == 0);
      spawned.parts[name] = &o;
    }
  }
  return {kTrackWheel, kTrackWheel};
}

// The final drive that puts the governor of the top gear at the machine's top speed on wheels of this
// mean radius.
float GearFor(const DriveTune& t, float maxRpm, float wheelRadius) {
  const float wheelAtGovernor = maxRpm / 60 * 2 * math::kPi * wheelRadius;  // m/s at 1:1
  return wheelAtGovernor / (t.topKmh / 3.6f) / t.gears.back();
}

void Tune(VehicleController& c, const DriveTune& t, float wheelRadius) {
  c.maxEngineTorque = t.torque;
  c.finalDriveRatio = GearFor(t, c.maxRpm, wheelRadius);
  c.maxSteerAngle = t.steer;
  c.gearRatios = t.gears;
  c.reverseGearRatio = t.gears.front();
  // Turned on nearly its full lock at any speed it can go, so it turns round on its own site.
  c.highSpeedSteerAngle = t.steer * 0.8f;
  c.steerFadeSpeed = 2 * t.topKmh;
}

// The part that carries the cab and the operator's eyes (an excavator's cab slews with its upper).
GameObject& CabCarrier(const art::Model& model, const SpawnedModel& spawned) {
  const auto at = model.attachments.find("cockpitCamera");
  GameObject* carrier =
      at == model.attachments.end() || at->second.parent.empty() ? nullptr : spawned.Part(at->second.parent);
  return carrier ? *carrier : *spawned.root;
}

GameObject& AddCockpit(World& world, const art::Model& model, const SpawnedModel& spawned) {
  const auto at = model.attachments.find("cockpitCamera");
  const art::Attachment point = at != model.attachments.end() ? at->second : art::Attachment{{0, 2.5f, 0}};
  GameObject& eye = world.CreateObject("CockpitCamera", &CabCarrier(model, spawned).transform());
  eye.transform().SetLocalPosition(point.position);
  return eye;
}

// Shown in the cockpit view only: the cab's windows then draw clear, as a truck's do from inside.
GameObject& AddCabView(World& world, const art::Model& model, const SpawnedModel& spawned) {
  GameObject& carrier = CabCarrier(model, spawned);
  GameObject& view = world.CreateObject("CabView", &carrier.transform());
  CabWindowGlass& glass = view.AddComponent<CabWindowGlass>();
  glass.cabRenderer = Ref<MeshRenderer>(carrier.GetComponent<MeshRenderer>());
  glass.glassSlot = model.FindSlot("glass");
  glass.insideGlass = CabInsideGlass();
  glass.outsideGlass =
      glass.cabRenderer && glass.glassSlot >= 0 ? glass.cabRenderer->MaterialAt(glass.glassSlot) : nullptr;
  view.SetActive(false);
  return view;
}

// The upper slews about its upright axis, but the arm's lever rows turn parts about their local X: the
// upper hangs from a joint whose X stands upright, between a quarter roll and its undoing.
Transform& SlewJoint(World& world, GameObject& root, GameObject& upper) {
  GameObject& mount = world.CreateObject("SlewMount", &root.transform());
  mount.transform().SetLocalPosition(upper.transform().localPosition());
  mount.transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
  GameObject& joint = world.CreateObject("Slew", &mount.transform());
  GameObject& carrier = world.CreateObject("Upright", &joint.transform());
  carrier.transform().SetLocalRotation(Quaternion::Euler(0, 0, -90));
  upper.transform().SetParent(&carrier.transform(), true);
  return joint.transform();
}

// An empty at one of the model's points, on the part the point is expressed in.
Transform& PointOf(World& world, const art::Model& model, const SpawnedModel& spawned,
                   const std::string& name) {
  const art::Attachment& a = model.attachments.at(name);
  GameObject* parent = a.parent.empty() ? spawned.root : spawned.Part(a.parent);
  GameObject& o = world.CreateObject(name, &parent->transform());
  o.transform().SetLocalPosition(a.position);
  return o.transform();
}

// The excavator's cylinders stay joined to their mounts however the arms stand.
void WireCylinders(World& world, const art::Model& model, const SpawnedModel& spawned) {
  for (const char* name : {"boomCyl", "armCyl", "bucketCyl"}) {
    const std::string n = name;
    GameObject* barrel = spawned.Part(n + "Barrel");
    GameObject* rod = spawned.Part(n + "Rod");
    if (!barrel || !rod) continue;
    HydraulicCylinder& c = spawned.root->AddComponent<HydraulicCylinder>();
    c.barrel = Ref<Transform>(&barrel->transform());
    c.rod = Ref<Transform>(&rod->transform());
    c.barrelTarget = Ref<Transform>(&PointOf(world, model, spawned, n + "BarrelTarget"));
    c.rodTarget = Ref<Transform>(&PointOf(world, model, spawned, n + "RodTarget"));
  }
}

std::vector<LeverSpec> Specs(std::span<const LeverRow> rows) {
  std::vector<LeverSpec> out;
  for (const LeverRow& r : rows) out.push_back(r.spec);
  return out;
}

LeverPanel BuildPanel(World& world, const DrivingHud& hud, const MachineSpec& spec,
                      std::span<const LeverRow> rows, Behaviour& machine) {
  const std::vector<LeverSpec> specs = Specs(rows);
  const Vector2 size = LeverPanelSize(int(rows.size()));
  LeverPanel panel =
      BuildLeverPanel(world, hud.controlPanel->transform(), (std::string(spec.name) + "Panel").c_str(),
                      spec.title, specs, machine, kPanelAnchor, {-65, kPanelBottom + size.y / 2});
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].plusLowers) panel.levers[i]->direction = ui::SliderDirection::TopToBottom;
  return panel;
}

Transform* PartOf(const SpawnedModel& m, const char* name) {
  GameObject* o = m.Part(name);
  return o ? &o->transform() : nullptr;
}

// Rates are per step of the machine's own rule: the excavator's per physics step (50 a second), the
// others' per frame.
const LeverRow kExcavatorLevers[] = {{{"Slew", "SLEW", "J", "L"}, false},
                                     {{"Boom", "BOOM", "K", "I"}, true},
                                     {{"Arm", "ARM", "U", "O"}, false},
                                     {{"Bucket", "BUCKET", "N", "M"}, false}};
const LeverRow kGraderLevers[] = {{{"Lift", "LIFT", "I", "K"}, false}, {{"Turn", "TURN", "L", "J"}, false}};
const LeverRow kLoaderLevers[] = {{{"Arm", "LIFT", "K", "I"}, true},
                                  {{"Grapple", "GRAPPLE", "O", "U"}, true}};
// The implement is written negated: + takes it down, so its handle goes down with it as the loader arm's.
const LeverRow kTractorLevers[] = {{{"Implement", "LIFT", "K", "I"}, true}};

Behaviour& WireExcavator(World& world, const DrivingHud& hud, const MachineSpec& spec, MachineRig& rig) {
  Arm_Controller& arm = rig.root->AddComponent<Arm_Controller>();
  if (GameObject* upper = rig.model.Part("upper"))
    arm.tractor = Ref<Transform>(&SlewJoint(world, *rig.root, *upper));
  arm.logOrta = Ref<Transform>(PartOf(rig.model, "boom"));
  arm.upperArm = Ref<Transform>(PartOf(rig.model, "arm"));
  arm.kova = Ref<Transform>(PartOf(rig.model, "bucket"));
  arm.tractorRate = 0.9f;  // a quarter slew in 2 s
  arm.tractorXRotMin = -85;
  arm.tractorXRotMax = 85;
  arm.logTurnRate = 0.6f;
  arm.logortaXRotMin = -35;
  arm.logortaXRotMax = 30;
  arm.upperArmTurnRate = 0.6f;
  arm.upperArmXRotMin = -45;
  arm.upperArmXRotMax = 50;
  arm.kovaTurnRate = 1.0f;
  arm.kovaXRotMin = -60;
  arm.kovaXRotMax = 80;
  rig.panel = BuildPanel(world, hud, spec, kExcavatorLevers, arm);
  arm.tractorSlider = Ref<ui::Slider>(rig.panel.levers[0]);
  arm.logortaSlider = Ref<ui::Slider>(rig.panel.levers[1]);
  arm.armSlider = Ref<ui::Slider>(rig.panel.levers[2]);
  arm.kovaSlider = Ref<ui::Slider>(rig.panel.levers[3]);
  return arm;
}

Behaviour& WireGrader(World& world, const DrivingHud& hud, const MachineSpec& spec, MachineRig& rig) {
  GrayderControl& g = rig.root->AddComponent<GrayderControl>();
  g.grayderyukarıPlatformOrta = Ref<Transform>(PartOf(rig.model, "bladeLift"));
  g.grayderdonerPlatform = Ref<Transform>(PartOf(rig.model, "bladeTurn"));
  g.grayderyukarıPlatformTurnRate = 0.2f;
  g.grayderyukarıPlatformortaXRotMin = -6;
  g.grayderyukarıPlatformortaXRotMax = 8;
  g.grayderdonerPlatformTurnRate = 0.5f;
  rig.panel = BuildPanel(world, hud, spec, kGraderLevers, g);
  g.grayderyukarıPlatformortaSlider = Ref<ui::Slider>(rig.panel.levers[0]);
  g.grayderdonerPlatformSlider = Ref<ui::Slider>(rig.panel.levers[1]);
  return g;
}

Behaviour& WireLoader(World& world, const DrivingHud& hud, const MachineSpec& spec, MachineRig& rig) {
  LogKepceController& l = rig.root->AddComponent<LogKepceController>();
  l.upperArm = Ref<Transform>(PartOf(rig.model, "loaderArm"));
  l.kova = Ref<Transform>(PartOf(rig.model, "grapple"));
  l.upperArmTurnRate = 0.4f;
  l.upperArmXRotMin = -55;
  l.upperArmXRotMax = 15;
  l.kovaTurnRate = 0.6f;
  l.kovaXRotMin = -50;
  l.kovaXRotMax = 45;
  rig.panel = BuildPanel(world, hud, spec, kLoaderLevers, l);
  l.armSlider = Ref<ui::Slider>(rig.panel.levers[0]);
  l.kovaSlider = Ref<ui::Slider>(rig.panel.levers[1]);
  return l;
}

Behaviour& WireTractor(World& world, const DrivingHud& hud, const MachineSpec& spec, MachineRig& rig) {
  TractorKontrol& t = rig.root->AddComponent<TractorKontrol>();
  t.tractor = Ref<Transform>(PartOf(rig.model, "implement"));
  t.tractorRate = 0.4f;
  t.tractorXRotMin = -20;
  t.tractorXRotMax = 20;
  rig.panel = BuildPanel(world, hud, spec, kTractorLevers, t);
  t.tractorSlider = Ref<ui::Slider>(rig.panel.levers[0]);
  return t;
}

Behaviour& WireLevers(World& world, const DrivingHud& hud, const MachineSpec& spec, MachineRig& rig) {
  switch (rig.kind) {
    case MachineKind::Grader:
      return WireGrader(world, hud, spec, rig);
    case MachineKind::LogLoader:
      return WireLoader(world, hud, spec, rig);
    case MachineKind::Tractor:
      return WireTractor(world, hud, spec, rig);
    case MachineKind::Excavator:
      break;
  }
  return WireExcavator(world, hud, spec, rig);
}

}  // namespace

std::optional<MachineKind> MachineOf(int mission) {
  switch (mission) {
    case 4:
      return MachineKind::Excavator;
    case 7:
      return MachineKind::Grader;
    case 11:
      return MachineKind::LogLoader;
    case 12:
      return MachineKind::Tractor;
    default:
      return std::nullopt;
  }
}

const char* MachineName(MachineKind kind) {
  return SpecOf(kind).name;
}

float TopSpeedKmhOf(MachineKind kind) {
  return SpecOf(kind).drive.topKmh;
}

GameObject* MachinePart(GameObject& machine, std::string_view part) {
  Transform& t = machine.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (child.name() == part) return &child;
    if (GameObject* below = MachinePart(child, part)) return below;
  }
  return nullptr;
}

MachineRig SpawnMachine(World& world, MaterialPalette& palette, const DrivingHud& hud,
                        const MachineSpawn& spawn) {
  const MachineSpec spec = SpecOf(spawn.kind);
  const art::Model onGround = ModelOf(spawn.kind);
  art::Model model = onGround;
  RebaseModel(model, kOrigin);
  MachineRig rig;
  rig.kind = spawn.kind;
  rig.model = SpawnModel(world, model, palette, spec.name, {spawn.pose.Apply(kOrigin), spawn.pose.rotation},
                         spawn.parent);
  rig.root = rig.model.root;
  const WheelSizes wheels = AddWheels(world, model, rig.model, spawn.kind);
  rig.body = &AddColliders(world, *rig.root, onGround, wheels.last);
  Rigidbody& body = rig.root->AddComponent<Rigidbody>();
  body.mass = spec.drive.mass;
  body.angularDrag = 0.4f;
  body.SetCenterOfMass(Vector3{0, 0.8f, 0} - kOrigin);
  rig.rigidbody = &body;
  rig.fuel = &rig.root->AddComponent<FuelModule>();
  rig.controller = &rig.root->AddComponent<VehicleController>();
  Tune(*rig.controller, spec.drive, wheels.mean);
  rig.root->AddComponent<CameraImpactRelay>();
  rig.root->AddComponent<ImpactRumble>();
  rig.cockpit = &AddCockpit(world, model, rig.model);
  rig.cabView = &AddCabView(world, model, rig.model);
  AddTruckSounds(world, *rig.root, *rig.controller, hud.horn);
  rig.levers = &WireLevers(world, hud, spec, rig);
  if (spawn.kind == MachineKind::Excavator) WireCylinders(world, model, rig.model);
  rig.panel.panel->SetActive(spawn.panelShown);
  return rig;
}

}  // namespace hh::content
