#include "content/mission/log_crane_site.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cameras/view_framing.h"
#include "content/art/machine_models.h"
#include "content/mission/crane_panel.h"
#include "content/mission/driving_hud.h"
#include "content/world_kit.h"
#include "driving/carrying_zone.h"
#include "driving/crane_control.h"
#include "driving/grab_hold.h"
#include "driving/machine_panel_zone.h"
#include "driving/plumb_link.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace hh::content {

namespace {

// The crane stands behind the slewing axis' point on the turret (the axis is 1 m ahead of its base's
// centre), facing the place.
constexpr float kAxisAheadOfBase = 1.0f;
constexpr Vector3 kPanelZoneSize{26, 6, 22};
constexpr float kGrabDepth = 0.8f;  // along the log, each side of the jaws' plane
constexpr float kLogLift = 0.3f;    // a pile log's centre above the ground
// Metres from the crane's base (its axis stands 1 m ahead of it) the open jaws reach at the ground.
constexpr float kGrabReach = 12.5f;
// The pile round its centre: outwards from the crane, up, and along the logs.
constexpr Vector3 kPileHalfSize{kPileSpacing * (kPileLogs - 1) * 0.5f + 0.3f, 0.3f, 3};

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

// Solid tines on a jaw, where the model draws them, so shut jaws hold a log from below; they belong to
// the crane's body.
void AddTines(World& world, GameObject& jaw, bool right) {
  const art::JawShape shape = art::CraneJaw(right);
  for (size_t i = 0; i + 1 < shape.arc.size(); ++i) {
    const Vector3 a = shape.arc[i], b = shape.arc[i + 1];
    GameObject& tine = world.CreateObject("Tine", &jaw.transform());
    tine.transform().SetLocalPosition((a + b) * 0.5f);
    tine.transform().SetLocalRotation(Quaternion::FromToRotation(Vector3::up(), b - a));
    tine.AddComponent<BoxCollider>().size = {0.14f, (b - a).magnitude() + 0.1f, 2 * kGrabDepth};
  }
  // A plate at the tip reaching in to the middle: the shut jaws make a floor under the log.
  GameObject& plate = world.CreateObject("Plate", &jaw.transform());
  plate.transform().SetLocalPosition(shape.plate);
  plate.transform().SetLocalRotation(shape.plateRotation);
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

// Rates per frame at full lever: a quarter turn of the base in 3 s at 60 frames a second; the arms
// at 21 degrees a second, quick across their range yet a tap moves the grab a hand's width.
void Configure(CraneControl& c, const SpawnedModel& crane) {
  auto part = [&](const char* name) { return Ref<Transform>(&crane.Part(name)->transform()); };
  c.basePlatform = part("turret");
  c.ilKol = part("boom");
  c.ikinciKol = part("jib");
  c.kancaRotate = part("rotator");
  c.kancaKol1 = part("jawR");
  c.kancaKol2 = part("jawL");
  c.arkasolayak = part("legL");
  c.arkasagayak = part("legR");
  c.onplatform = part("frontPlatform");
  c.basePlatformTurnRate = 0.5f;
  c.grayderyukarıPlatformTurnRate = 0.35f;
  c.ikinciKolTurnRate = 0.35f;
  // From the boom upright to level and the jib folded in to reaching straight out: the grab comes
  // down to the ground from about 2.5 m to 11 m out and clears the trailer's stakes from 5 m to 11 m.
  c.ilKolXRotMin = -40;
  c.ilKolXRotMax = 55;
  c.ikinciKolXRotMin = -55;
  c.ikinciKolXRotMax = 75;
  // The trailer's side and the pile, with room either way; short of the half turn, where a turn's
  // angles read back ambiguously.
  c.basePlatformXRotMin = -135;
  c.basePlatformXRotMax = 135;
  c.kancaRotateRotMin = -90;
  c.kancaRotateRotMax = 270;
  c.kancaRotateXRot = 90;  // the grab holds logs across the crane, along the trailer
  c.kancaSpeed = 60;
  c.ayakspeed = 10;
}

// The rotator hangs from the jib's tip on a link that keeps itself plumb ("jib/link/rotator"), so the
// jaws point down however the arms stand.
void HangPlumb(World& world, const SpawnedModel& crane) {
  Transform& rotator = crane.Part("rotator")->transform();
  GameObject& link = world.CreateObject("link", &crane.Part("jib")->transform());
  link.transform().SetLocalPosition(rotator.localPosition());
  rotator.SetParent(&link.transform(), false);
  rotator.SetLocalPosition(Vector3::zero());
  rotator.SetLocalRotation(Quaternion::identity());
  link.AddComponent<PlumbLink>().heading = Ref<Transform>(&crane.Part("turret")->transform());
}

struct SpawnedCrane {
  GameObject* root;
  CraneControl* control;
  GrabHold* grab;
};

SpawnedCrane SpawnCrane(World& world, MaterialPalette& palette, Transform& parent, const art::Pose& pose) {
  const art::Model model = art::BuildCrane();
  const SpawnedModel crane = SpawnModel(world, model, palette, "LogCrane", pose, &parent);
  TrimMaterials(crane, model);
  Rigidbody& body = crane.root->AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.mass = 12000;
  BoxCollider& base = crane.root->AddComponent<BoxCollider>();
  base.center = {0, 0.9f, 0};
  base.size = {2.4f, 0.9f, 5.0f};
  AddTines(world, *crane.Part("jawL"), false);
  AddTines(world, *crane.Part("jawR"), true);
  HangPlumb(world, crane);
  GameObject& grab = AddGrabZone(world, *crane.Part("rotator"));
  CraneControl& control = crane.root->AddComponent<CraneControl>();
  GrabHold& hold = grab.AddComponent<GrabHold>();
  hold.crane = Ref<CraneControl>(&control);
  Configure(control, crane);
  WireCylinders(world, control, crane, model);
  return {crane.root, &control, &hold};
}

// The pile's logs lie side by side outwards from the crane, each across the line from the axis, so
// the grab at its resting turn closes round any of them and brings it round lying along the trailer.
void PlaceLogPile(World& world, MaterialPalette& palette, const art::Pose& axis, int site,
                  Transform& parent) {
  const float bearing = kPileBearing * math::kDeg2Rad;
  for (int i = 0; i < kPileLogs; ++i) {
    const float out = kPileNearest + kPileSpacing * float(i);
    const Vector3 at = axis.Apply({std::sin(bearing) * out, kLogLift, std::cos(bearing) * out});
    SpawnLog(world, palette, "PileLog", 1, uint32_t(70 + 10 * site + i),
             {at, axis.rotation * Quaternion::Euler(0, kPileBearing + 90, 0)}, &parent);
  }
}

// The crane's view looks over the crane's left shoulder towards the place and the pile, from high up,
// and frames the crane, its grab, the pile and the trailer above the lever panel.
Transform& AddCraneView(World& world, GameObject& crane, const art::Pose& place, Transform& pileCentre,
                        const DrivingHud& hud) {
  GameObject& view = world.CreateObject("CraneView", &crane.transform());
  ViewFraming& framing = view.AddComponent<ViewFraming>();
  framing.lookDirection = place.rotation * Vector3{0.8f, -1.3f, 1};
  Transform& c = crane.transform();
  using Subject = ViewFraming::Subject;
  int n = 0;
  framing.subjects[size_t(n++)] = Subject{Ref<Transform>(&c), {1.4f, 1.5f, 2.6f}};
  for (const char* path : {"turret/boom/jib", "turret/boom/jib/link/rotator/GrabZone"})
    if (Transform* t = c.Find(path))
      framing.subjects[size_t(n++)] = Subject{Ref<Transform>(t), {0.5f, 0.5f, 0.5f}};
  framing.subjects[size_t(n++)] = Subject{Ref<Transform>(&pileCentre), kPileHalfSize};
  // A trailer stopped beyond the grab's reach is no use to frame: the view stays on the crane's work.
  constexpr Vector3 kLoadZoneHalf{1.3f, 1.4f, 5.2f};
  if (GameObject* trailer = world.FindByPath("Trailer/LoadZone"))
    framing.subjects[size_t(n++)] =
        Subject{Ref<Transform>(&trailer->transform()), kLoadZoneHalf, kGrabReach + kLoadZoneHalf.z};
  framing.reachCentre = Ref<Transform>(&c);
  // Above the panel, below the gauges and the guidance text, right of the minimap and left of the horn.
  framing.hud = Ref<ui::Canvas>(hud.canvas);
  framing.clearBottom = kCranePanelTop + 20;
  framing.clearTop = 150;
  if (GameObject* text = world.FindByPath("Canvas/ControlPanel/InfoPanel/InfoImage"))
    framing.keepBelow = Ref<ui::RectTransform>(text->GetComponent<ui::RectTransform>());
  return view.transform();
}

}  // namespace

LogCraneSite BuildLogCraneSite(World& world, MaterialPalette& palette, const DrivingHud& hud,
                               Transform& parent, const CraneSitePlace& place) {
  const art::Pose& p = place.pose;
  const art::Pose axis{p.Apply({0, 0, -kCraneAxisFromPlace}), p.rotation};
  const art::Pose cranePose{axis.Apply({0, 0, -kAxisAheadOfBase}), p.rotation};
  const SpawnedCrane crane = SpawnCrane(world, palette, parent, cranePose);
  LogCraneSite site;
  site.crane = crane.root;
  site.control = crane.control;
  site.grab = crane.grab;
  site.panel = &BuildCranePanel(world, hud, *crane.control, *crane.grab);

  PlaceLogPile(world, palette, axis, place.index, parent);
  GameObject& pile = world.CreateObject("PileCentre", &crane.root->transform());
  const float bearing = kPileBearing * math::kDeg2Rad;
  const float middle = kPileNearest + kPileSpacing * float(kPileLogs - 1) * 0.5f;
  // Its +X points out from the crane, across the logs.
  pile.transform().SetPositionAndRotation(
      axis.Apply({std::sin(bearing) * middle, kLogLift, std::cos(bearing) * middle}),
      axis.rotation * Quaternion::Euler(0, kPileBearing - 90, 0));
  site.pileCentre = &pile.transform();
  site.view = &AddCraneView(world, *crane.root, p, pile.transform(), hud);

  GameObject& zone = world.CreateObject("LoaderZone", &crane.root->transform());
  zone.transform().SetPositionAndRotation(p.Apply({0, kPanelZoneSize.y * 0.5f, 0}), p.rotation);
  BoxCollider& trigger = zone.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = kPanelZoneSize;
  site.zone = &zone.AddComponent<MachinePanelZone>();
  site.zone->panel = Ref<GameObject>(site.panel);
  site.zone->view = Ref<Transform>(site.view);
  return site;
}

}  // namespace hh::content
