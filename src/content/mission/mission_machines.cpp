#include "content/mission/mission_machines.h"

#include <algorithm>
#include <set>
#include <string>

#include "content/art/machine_models.h"
#include "content/menu/menu_widgets.h"
#include "content/mission/driving_hud.h"
#include "content/mission/lever_panel.h"
#include "content/mission/mission_route.h"
#include "content/world_kit.h"
#include "driving/carrying_zone.h"
#include "driving/crane_control.h"
#include "driving/grab_hold.h"
#include "driving/machine_panel_zone.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/key_bindings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace hh::content {

namespace {

namespace M = menu;
namespace S = menu::style;

// The crane stands on the far side of the place, facing the trailer; its grab reaches the trailer
// with the arms at rest and the pile behind it with the base slewed round.
constexpr Vector3 kCraneFromPlace{0, 0, -8.5f};
constexpr Vector3 kPileCentre{0.75f, 0, -7.8f};  // in the crane's space
constexpr int kPileLogs = 5;
constexpr float kPileSpacing = 1.6f;  // one log between the open jaws at a time
constexpr Vector3 kPanelZoneSize{26, 6, 22};
constexpr float kGrabDepth = 0.8f;  // along the log, each side of the jaws' plane
constexpr Vector2 kPanelSize{480, 480};
constexpr float kLeverHeight = 200;

// Jaw tines as the model draws them (jaw space, the right jaw mirrored in Y): boxes along the arc.
constexpr Vector3 kTineArc[] = {{0, 0, 0}, {-0.45f, -0.4f, 0}, {-0.55f, -0.9f, 0}, {-0.2f, -1.25f, 0}};

struct Lever {
  const char* name;
  const char* label;
  const char* upKeys;
  const char* downKeys;
  Ref<ui::Slider> CraneControl::*field;
};

const Lever kLevers[] = {
    {"Base", "SLEW", "L", "J", &CraneControl::basePlatformSlider},
    {"FirstArm", "BOOM", "K", "I", &CraneControl::ilKolSlider},
    {"SecondArm", "JIB", "T", "G", &CraneControl::ikinciKolSlider},
    {"Rotator", "TURN", "O", "U", &CraneControl::kancaRotateKolSlider},
};

struct PanelButton {
  const char* name;
  const char* label;
  const char* keys;
  const char* operation;
};

const PanelButton kButtons[] = {
    {"Grab", "GRAB", "N", "closeKanca"},
    {"Legs", "LEGS", "B", "OpenAyak"},
    {"Reset", "RESET", "R", "ResetAllAyak"},
};

// An upright lever: up is +1, down -1, and it springs back to 0 when let go (the crane resets it).
ui::Slider& BuildLever(World& world, Transform& panel, const Lever& lever, Vector2 at, CraneControl& crane) {
  return BuildMachineLever(world, panel, {lever.name, lever.label, lever.upKeys, lever.downKeys}, at,
                           kLeverHeight, crane);
}

// "Canvas/ControlPanel/MachinePanel" (hidden with the driving controls): the four levers in a row and the
// three buttons under them, left of centre between the minimap and the steering wheel, clear of the driving
// controls.
GameObject& BuildPanel(World& world, const DrivingHud& hud, CraneControl& crane) {
  ui::RectTransform& panel =
      M::Element(world, hud.controlPanel->transform(), "MachinePanel", {{660, -40}, kPanelSize});
  panel.SetAnchors({0, 0.5f}, {0, 0.5f});
  M::Box(world, panel.transform(), "Backdrop", {{0, 0}, kPanelSize}, S::kPanel, true);
  M::Label(world, panel.transform(), "Title", "LOG CRANE", {{0, 205}, {460, 50}}, S::kBodySize).fontStyle =
      ui::FontStyle::Bold;
  for (int i = 0; i < int(std::size(kLevers)); ++i)
    crane.*kLevers[i].field = Ref<ui::Slider>(
        &BuildLever(world, panel.transform(), kLevers[i], {-165.0f + 110.0f * float(i), 30}, crane));
  for (int i = 0; i < int(std::size(kButtons)); ++i) {
    const PanelButton& b = kButtons[i];
    ui::Button& button =
        M::MakeButton(world, panel.transform(), b.name, b.label,
                      {{-150.0f + 150.0f * float(i), -180}, {136, 64}}, i == 0 ? S::kAccent : S::kQuiet);
    button.onClick.AddPersistent(crane, b.operation);
    button.gameObject().AddComponent<ui::KeyButton>().keys = b.keys;
    KeyCap(world, button.transform(), b.keys, {0.5f, 0.5f}, {56, 26});
  }
  return panel.gameObject();
}

GameObject& EmptyAt(World& world, const SpawnedModel& crane, const art::Model& model,
                    const std::string& name) {
  const art::Attachment& a = model.attachments.at(name);
  GameObject* parent = a.parent.empty() ? crane.root : crane.Part(a.parent);
  GameObject& o = world.CreateObject(name, &parent->transform());
  o.transform().SetLocalPosition(a.position);
  return o;
}

// Each cylinder's barrel and rod, aimed at the mounts the model records.
void WireCylinders(World& world, CraneControl& c, const SpawnedModel& crane, const art::Model& model) {
  struct Cylinder {
    const char* name;
    Ref<Transform> CraneControl::*barrel, CraneControl::*barrelAim, CraneControl::*rod, CraneControl::*rodAim;
  };
  static const Cylinder kCylinders[] = {
      {"boomCylR", &CraneControl::piston1Pos, &CraneControl::piston1Target, &CraneControl::piston2Pos,
       &CraneControl::piston2Target},
      {"boomCylL", &CraneControl::SOLpiston1Pos, &CraneControl::SOLpiston1Target,
       &CraneControl::SOLpiston2Pos, &CraneControl::SOLpiston2Target},
      {"jibCyl", &CraneControl::USTpiston1Pos, &CraneControl::USTpiston1Target, &CraneControl::USTpiston2Pos,
       &CraneControl::USTpiston2Target},
  };
  for (const Cylinder& k : kCylinders) {
    const std::string n = k.name;
    c.*k.barrel = Ref<Transform>(&crane.Part(n + "Barrel")->transform());
    c.*k.rod = Ref<Transform>(&crane.Part(n + "Rod")->transform());
    c.*k.barrelAim = Ref<Transform>(&EmptyAt(world, crane, model, n + "BarrelTarget").transform());
    c.*k.rodAim = Ref<Transform>(&EmptyAt(world, crane, model, n + "RodTarget").transform());
  }
}

// Solid tines on a jaw, so a closed grab holds a log from below; they belong to the crane's body.
void AddTines(World& world, GameObject& jaw, float mirrorY) {
  for (size_t i = 0; i + 1 < std::size(kTineArc); ++i) {
    const Vector3 a = Vector3::Scale(kTineArc[i], {1, mirrorY, 1});
    const Vector3 b = Vector3::Scale(kTineArc[i + 1], {1, mirrorY, 1});
    GameObject& tine = world.CreateObject("Tine", &jaw.transform());
    tine.transform().SetLocalPosition((a + b) * 0.5f);
    tine.transform().SetLocalRotation(Quaternion::FromToRotation(Vector3::up(), b - a));
    tine.AddComponent<BoxCollider>().size = {0.14f, (b - a).magnitude() + 0.1f, 2 * kGrabDepth};
  }
  // A plate at the tip reaching in to the middle: the closed jaws make a floor under the log.
  GameObject& plate = world.CreateObject("Plate", &jaw.transform());
  plate.transform().SetLocalPosition({-0.05f, -1.28f * mirrorY, 0});
  plate.AddComponent<BoxCollider>().size = {0.45f, 0.12f, 2 * kGrabDepth};
}

// Between the jaws: a log lying in the closed grab rides with it.
GameObject& AddGrabZone(World& world, GameObject& rotator) {
  GameObject& zone = world.CreateObject("GrabZone", &rotator.transform());
  zone.transform().SetLocalPosition({0, -1.7f, 0});
  BoxCollider& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {1.2f, 0.8f, 2 * kGrabDepth};
  zone.AddComponent<SetKepceParent>();
  return zone;
}

// Each part draws only its own slots: the materials after its highest one are never used.
void TrimMaterials(GameObject& object, const MeshData& mesh) {
  MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
  if (!renderer) return;
  int highest = 0;
  for (const SubMesh& sub : mesh.submeshes) highest = std::max(highest, sub.materialSlot);
  if (int(renderer->sharedMaterials.size()) > highest + 1)
    renderer->sharedMaterials.resize(size_t(highest) + 1);
}

void TrimMaterials(const SpawnedModel& spawned, const art::Model& model) {
  TrimMaterials(*spawned.root, model.body);
  for (const art::ModelPart& part : model.parts)
    if (GameObject* o = spawned.Part(part.name)) TrimMaterials(*o, part.mesh);
}

void Configure(CraneControl& c, const SpawnedModel& crane) {
  auto part = [&](const char* name) { return Ref<Transform>(&crane.Part(name)->transform()); };
  c.basePlatform = part("turret");
  c.ilKol = part("boom");
  c.ikinciKol = part("jib");
  c.kancaRotate = part("rotator");
  c.kancaKol1 = part("jawL");
  c.kancaKol2 = part("jawR");
  c.arkasolayak = part("legL");
  c.arkasagayak = part("legR");
  c.onplatform = part("frontPlatform");
  c.grayderyukarıPlatformTurnRate = 0.25f;  // 15 degrees a second at 60 frames: a load stays in the grab
  c.ikinciKolTurnRate = 0.25f;
  c.basePlatformTurnRate = 0.3f;
  c.ilKolXRotMin = -25;
  c.ilKolXRotMax = 40;
  c.ikinciKolXRotMin = -30;
  c.ikinciKolXRotMax = 60;
  c.basePlatformXRotMin = -175;  // short of the half turn, where the base's angles read back ambiguously
  c.basePlatformXRotMax = 175;
  c.kancaRotateRotMin = -180;
  c.kancaRotateRotMax = 180;
  c.kancaRotateXRot = 90;  // the grab holds logs across the crane, along the trailer
  c.kancaSpeed = 60;
  c.ayakspeed = 10;
}

void SpawnLogCrane(World& world, MaterialPalette& palette, const DrivingHud& hud, Transform& parent,
                   const art::Pose& pose, Vector3 place) {
  const art::Model model = art::BuildCrane();
  const SpawnedModel crane = SpawnModel(world, model, palette, "LogCrane", pose, &parent);
  TrimMaterials(crane, model);
  Rigidbody& body = crane.root->AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.mass = 12000;
  BoxCollider& base = crane.root->AddComponent<BoxCollider>();
  base.center = {0, 0.9f, 0};
  base.size = {2.4f, 0.9f, 5.0f};
  AddTines(world, *crane.Part("jawL"), 1);
  AddTines(world, *crane.Part("jawR"), -1);
  GameObject& grab = AddGrabZone(world, *crane.Part("rotator"));
  CraneControl& control = crane.root->AddComponent<CraneControl>();
  grab.AddComponent<GrabHold>().crane = Ref<CraneControl>(&control);
  Configure(control, crane);
  WireCylinders(world, control, crane, model);
  GameObject& panel = BuildPanel(world, hud, control);
  GameObject& zone = world.CreateObject("LoaderZone", &crane.root->transform());
  zone.transform().SetPosition(place + Vector3{0, kPanelZoneSize.y * 0.5f, 0});
  BoxCollider& trigger = zone.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = kPanelZoneSize;
  zone.AddComponent<MachinePanelZone>().panel = Ref<GameObject>(&panel);
}

// Logs of the pile lie side by side across the crane's back, where its grab reaches slewed round.
void PlaceLogPile(World& world, MaterialPalette& palette, const art::Pose& crane, int place) {
  for (int i = 0; i < kPileLogs; ++i) {
    const Vector3 at =
        crane.Apply(kPileCentre + Vector3{0, 0.3f, (float(i) - float(kPileLogs - 1) * 0.5f) * kPileSpacing});
    SpawnLog(world, palette, "PileLog", 1, uint32_t(70 + 10 * place + i),
             {at, crane.rotation * Quaternion::Euler(0, 90, 0)});
  }
}

}  // namespace

void BuildMissionMachines(World& world, MaterialPalette& palette, const DrivingHud& hud) {
  std::set<RoutePlace> places;
  for (int i = 0; i < kMissionCount; ++i) places.insert(RouteOf(i).loading);
  GameObject& root = world.CreateObject("Machines");
  int index = 0;
  for (RoutePlace place : places) {
    const art::Pose pose{PlaceCentre(place) + kCraneFromPlace, Quaternion::identity()};
    SpawnLogCrane(world, palette, hud, root.transform(), pose, PlaceCentre(place));
    PlaceLogPile(world, palette, pose, index++);
  }
}

}  // namespace hh::content
