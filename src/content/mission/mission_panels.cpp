/*
 * Builds the buttons and panels laid over the driving HUD, then connects them to the CanvasControl
 * that runs the mission. The work falls in two steps: BuildMissionPanels creates the widgets and
 * returns plain pointers to them, and WireMissionRun takes those pointers, adds the controller to
 * the canvas and binds each click to one of its operations by name. Most widgets start hidden and
 * wait to be activated. Horn, fuel and stranded wiring needs the truck, so it comes last and is
 * skipped when no truck is found.
 */
#include "content/mission/mission_panels.h"

#include "content/menu/menu_icons.h"
#include "content/menu/menu_widgets.h"
#include "content/mission/drive_gauges.h"
#include "content/mission/driving_hud.h"
#include "content/mission/stranded_watch.h"
#include "content/mission/truck_sounds.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/key_bindings.h"
#include "platform/ui/navigation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/mobile_input_button.h"
#include "shell/bidon_control.h"
#include "shell/canvas_control.h"
#include "shell/clsoe_stop_audio.h"

namespace hh::content {

namespace {

namespace M = menu;
namespace S = menu::style;

// Alternatives are split by a bar: either the keyboard key or the pad button works. The pause
// button and RESUME share this string, so the key that pauses also resumes.
constexpr const char* kPauseKeys = "Escape|Pad Start";
constexpr const char* kParkKeys = "Return|Pad A";
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kPark{0.2f, 0.7f, 0.3f, 1};

// Puts both anchors on one point, so the rectangle keeps its fixed size and its position counts
// from that point of the parent. With anchor {1, 1}, a position of {-560, -70} means 560 units
// left of the right edge and 70 below the top.
ui::RectTransform& AnchoredAt(ui::RectTransform& r, Vector2 anchor) {
  r.SetAnchors(anchor, anchor);
  return r;
}

// Two upright bars on a dark key: the pause sign, in the top right row left of the gear and speed, so
// the top centre stays free for the banner.
GameObject& BuildPauseButton(World& world, Transform& controlPanel) {
  ui::Button& button = M::MakeButton(world, controlPanel, "PauseButton", "", {{-560, -70}, {120, 90}},
                                     Color{0.08f, 0.09f, 0.1f, 0.55f});
  ui::RectTransform& r = AnchoredAt(*button.GetComponent<ui::RectTransform>(), {1, 1});
  // The centres are 32 units apart and each bar is 16 wide, which leaves a gap as wide as a bar.
  for (float x : {-16.0f, 16.0f}) M::Box(world, r.transform(), "Bar", {{x, 0}, {16, 50}}, S::kText);
  KeyCap(world, r.transform(), "ESC", {0.5f, 0.5f}, {0, -70});
  button.gameObject().AddComponent<ui::KeyButton>().keys = kPauseKeys;
  return button.gameObject();
}

// A dimmed screen with a card in the middle, its title on top; returns the card.
Transform& ModalCard(World& world, Transform& canvas, std::string name, std::string title, Vector2 size,
                     GameObject*& root) {
  // Two objects come out of this: the full-screen cover through `root`, which the caller hides or
  // shows as a whole, and the card, which is the parent for the caller's buttons.
  ui::Image& dim = M::Cover(world, canvas, std::move(name), kDim);
  root = &dim.gameObject();
  ui::Image& card = M::Box(world, dim.transform(), "Card", {{0, 0}, size}, S::kPanel, true);
  // Measured up from the card's middle, 80 below its top edge: a card 580 high puts the title at
  // 290 - 80 = 210.
  M::Label(world, card.transform(), "Title", std::move(title), {{0, size.y / 2 - 80}, {size.x, 100}},
           S::kTitleSize)
      .fontStyle = ui::FontStyle::Bold;
  return card.transform();
}

// The button names double as lookup paths: WireMissionRun finds them as "Card/Resume",
// "Card/Restart" and "Card/MainMenu", so a rename here must be made there too.
GameObject& BuildStopPanel(World& world, Transform& canvas) {
  GameObject* root = nullptr;
  Transform& card = ModalCard(world, canvas, "StopPanel", "PAUSED", {720, 580}, root);
  ui::Button& resume = M::MakeButton(world, card, "Resume", "RESUME", {{0, 100}, {480, 110}});
  resume.gameObject().AddComponent<ui::KeyButton>().keys = kPauseKeys;
  KeyCap(world, resume.transform(), "ESC", {0.5f, 0.5f}, {200, -36});
  M::NavigateFirst(resume);
  M::NavigateBack(resume);  // pad B; Esc it answers by itself
  // The buttons step down by 140 and are 110 high, leaving 30 units between them.
  M::MakeButton(world, card, "Restart", "RESTART", {{0, -40}, {480, 110}}, S::kQuiet);
  M::MakeButton(world, card, "MainMenu", "MAIN MENU", {{0, -180}, {480, 110}}, S::kQuiet);
  root->SetActive(false);
  return *root;
}

// Opened by the stranded watch through the mission run. There is no RESUME here, since the run
// cannot go on with an empty tank.
GameObject& BuildGameOverPanel(World& world, Transform& canvas) {
  GameObject* root = nullptr;
  Transform& card = ModalCard(world, canvas, "GameOverPanel", "OUT OF FUEL", {820, 600}, root);
  M::Label(world, card, "Message", "The tank is empty. Buy fuel before the next run.", {{0, 140}, {720, 60}},
           S::kBodySize, ui::TextAnchor::MiddleCenter, S::kDim);
  // The slot at y = 30 is left for an offer of free fuel where the game has one.
  M::NavigateFirst(M::MakeButton(world, card, "Restart", "RESTART", {{0, -90}, {480, 100}}));
  // With nothing to resume, the pad's back button leads to the main menu.
  M::NavigateBack(M::MakeButton(world, card, "MainMenu", "MAIN MENU", {{0, -210}, {480, 100}}, S::kQuiet));
  root->SetActive(false);
  return *root;
}

// Sits on the canvas itself rather than in the control panel, 200 units above the middle of the
// bottom edge, and stays inactive until parking is offered.
GameObject& BuildParkButton(World& world, Transform& canvas) {
  ui::Button& park = M::MakeButton(world, canvas, "ParkButton", "PARK", {{0, 200}, {320, 120}}, kPark);
  ui::RectTransform& r = AnchoredAt(*park.GetComponent<ui::RectTransform>(), {0.5f, 0});
  KeyCap(world, r.transform(), "ENTER", {0.5f, 0.5f}, {0, -80});
  park.gameObject().AddComponent<ui::KeyButton>().keys = kParkKeys;
  park.gameObject().SetActive(false);
  return park.gameObject();
}

// Shown by the fuel station's zone while the truck stands in it.
GameObject& BuildFuelButton(World& world, Transform& controlPanel) {
  // Left, between the minimap above and the steering below.
  ui::Button& button = M::MakeButton(world, controlPanel, "FuelButton", "", {{170, 20}, {230, 110}});
  AnchoredAt(*button.GetComponent<ui::RectTransform>(), {0, 0.5f});
  M::FuelCanIcon(world, button.transform(), "Icon", {{-60, 0}, {60, 60}});
  M::Label(world, button.transform(), "Label", "FUEL", {{35, 0}, {130, 80}}, S::kBodySize).fontStyle =
      ui::FontStyle::Bold;
  KeyCap(world, button.transform(), "F", {0.5f, 0.5f}, {0, -78});
  button.gameObject().AddComponent<ui::KeyButton>().keys = "F|Pad X";
  button.gameObject().SetActive(false);
  return button.gameObject();
}

// Under the fuel gauge, shown once the tank has run dry.
GameObject& BuildOutOfFuelSign(World& world, Transform& canvas) {
  // The sign goes with the gauges when that group exists; otherwise it falls back to the canvas,
  // where the same top left anchor still holds.
  GameObject* gauges = world.FindByPath(world.PathOf(canvas.gameObject()) + "/Gauges");
  Transform& parent = gauges ? gauges->transform() : canvas;
  ui::Image& sign =
      M::Box(world, parent, "OutOfFuel", {{260, -140}, {420, 60}}, Color{0.8f, 0.15f, 0.12f, 0.9f});
  AnchoredAt(*sign.rectTransform(), {0, 1});
  M::Label(world, sign.transform(), "Label", "OUT OF FUEL", {{0, 0}, {420, 60}}, S::kBodySize).fontStyle =
      ui::FontStyle::Bold;
  sign.gameObject().SetActive(false);
  return sign.gameObject();
}

// Binds a click to a controller operation given by name. A child that is absent or has no Button
// is passed over without a message, so a mistyped path shows up merely as a button that does
// nothing.
void OnClick(World& world, GameObject& parent, const char* child, CanvasControl& run, const char* op) {
  GameObject* o = world.FindByPath(world.PathOf(parent) + "/" + child);
  if (ui::Button* b = o ? o->GetComponent<ui::Button>() : nullptr) b->onClick.AddPersistent(run, op);
}

// The horn sounds while its button (or key) is held; the mission run plays and stops it.
void WireHorn(World& world, const DrivingHud& hud, GameObject& truck, CanvasControl& run) {
  GameObject* hornObject = world.FindByPath(world.PathOf(truck) + "/Horn");
  // A truck without a "Horn" child, or one without an AudioSource, leaves this reference empty.
  run.audiosource = Ref<AudioSource>(hornObject ? hornObject->GetComponent<AudioSource>() : nullptr);
  if (TruckSounds* sounds = truck.GetComponent<TruckSounds>()) {
    sounds->hornSource = {};  // the truck's own sounds leave the horn to the mission run
    sounds->hornButton = {};
  }
  GameObject& button = hud.horn->gameObject();
  ui::EventTrigger& trigger = button.AddComponent<ui::EventTrigger>();
  trigger.onPointerDown.AddPersistent(run, "Horn");
  trigger.onPointerUp.AddPersistent(run, "StopHorn");
  // Reuses the key already set on the HUD's horn button, so a key press and a touch raise the same
  // down and up events.
  button.AddComponent<ui::KeyTrigger>().keys = hud.horn->keyboardKey;
}

// The HUD's gauge and the station's panel belong to the mission run; every fuel station zone offers it.
void WireFuel(World& world, const DrivingHud& hud, const MissionPanels& panels, CanvasControl& run) {
  run.fuelBarImage = Ref<ui::Image>(hud.fuelFill);
  // The fill image now belongs to the mission run. Clearing the gauge's reference keeps two
  // components from writing the same bar.
  if (DriveGauges* gauges = hud.speedText->GetComponent<DriveGauges>()) gauges->fuelFill = {};
  run.outofFuel = Ref<GameObject>(panels.outofFuel);
  run.fuelButton = Ref<GameObject>(panels.fuelButton);
  const FuelPanelView& v = panels.fuelPanel;
  run.FuelPanel = Ref<GameObject>(v.root);
  run.fuelCountSlider = Ref<ui::Slider>(v.slider);
  run.fuelLiters = Ref<ui::Text>(v.litres);
  run.fuelFiyat = Ref<ui::Text>(v.price);
  panels.fuelButton->GetComponent<ui::Button>()->onClick.AddPersistent(run, "FuelPanelAc");
  v.buy->onClick.AddPersistent(run, "buyFuelButton");
  v.close->onClick.AddPersistent(run, "FuelPanelKapat");
  std::vector<Collider*> zones;
  world.FindObjectsOfType(zones);
  // Zones are recognised by being a trigger and by the exact name "RefuelZone", so the stations
  // must be built before this runs; one added later would not offer fuel.
  for (Collider* c : zones)
    if (c->isTrigger && c->gameObject().name() == "RefuelZone") c->gameObject().AddComponent<BidonControl>();
}

// The watch lives beside the controller on the canvas but reads the truck's fuel module and body.
// When it reports the truck stranded, the game-over panel opens.
void WireStrandedWatch(GameObject& truck, CanvasControl& run) {
  StrandedWatch& watch = run.gameObject().AddComponent<StrandedWatch>();
  watch.fuelModule = Ref<FuelModule>(truck.GetComponent<FuelModule>());
  watch.truckBody = Ref<Rigidbody>(truck.GetComponent<Rigidbody>());
  watch.onStranded.AddPersistent(run, "OpenGameOverPanel");
}

}  // namespace

// The HUD must already have its canvas and control panel. The returned pointers do not own
// anything; the world keeps the objects.
MissionPanels BuildMissionPanels(World& world, const DrivingHud& hud) {
  Transform& canvas = hud.canvas->transform();
  // Keys move between a panel's buttons only while one is up: driving keeps the arrows and Enter.
  hud.canvas->gameObject().AddComponent<ui::Navigation>().onlyOverCover = true;
  MissionPanels panels;
  // The pause and fuel buttons are children of the control panel, so hiding that panel takes them
  // off screen as well.
  panels.pauseButton = &BuildPauseButton(world, hud.controlPanel->transform());
  panels.fuelButton = &BuildFuelButton(world, hud.controlPanel->transform());
  panels.outofFuel = &BuildOutOfFuelSign(world, canvas);
  panels.parkButton = &BuildParkButton(world, canvas);
  panels.fuelPanel = BuildFuelPanelView(world, canvas, "FuelPanel");
  panels.stopPanel = &BuildStopPanel(world, canvas);
  panels.gameOverPanel = &BuildGameOverPanel(world, canvas);
  return panels;
}

// Call once, after BuildMissionPanels: a second call would add another controller and bind every
// click twice.
void WireMissionRun(World& world, const DrivingHud& hud, const MissionPanels& panels) {
  GameObject& canvas = hud.canvas->gameObject();
  CanvasControl& run = canvas.AddComponent<CanvasControl>();
  canvas.AddComponent<ClsoeStopAudio>();
  canvas.AddComponent<aa>();
  run.ControlPanel = Ref<GameObject>(hud.controlPanel);
  run.StopPanel = Ref<GameObject>(panels.stopPanel);
  run.GameOverPanel = Ref<GameObject>(panels.gameOverPanel);
  run.ParkButton = Ref<GameObject>(panels.parkButton);
  // These clicks are bound before the truck is looked up, so pausing, restarting and leaving stay
  // connected even when the truck is missing.
  OnClick(world, *hud.controlPanel, "PauseButton", run, "StopButton");
  OnClick(world, canvas, "ParkButton", run, "FillFinishValues");
  OnClick(world, *panels.stopPanel, "Card/Resume", run, "ResumeButton");
  OnClick(world, *panels.stopPanel, "Card/Restart", run, "Restart");
  OnClick(world, *panels.stopPanel, "Card/MainMenu", run, "MainMenu");
  OnClick(world, *panels.gameOverPanel, "Card/Restart", run, "Restart");
  OnClick(world, *panels.gameOverPanel, "Card/MainMenu", run, "MainMenu");
  GameObject* truck = world.FindWithTag("Vehicle");
  if (!truck) {
    world.log.Error("mission: no truck tagged \"Vehicle\" to bind the HUD to");
    return;
  }
  // From here on the truck is known to exist; the helpers take it by reference or use the
  // controller filled in above.
  WireHorn(world, hud, *truck, run);
  WireFuel(world, hud, panels, run);
  WireStrandedWatch(*truck, run);
}

}  // namespace hh::content
