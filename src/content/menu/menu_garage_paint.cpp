// The paint shop (body and details sections, sliders, liveries, confirm) and the stance panel (camber,
// offset and ride height sliders), both opened from the truck list's owned-truck buttons.
#include <string>

#include "content/liveries.h"
#include "content/menu/garage_camera_cue.h"
#include "content/menu/menu_build.h"
#include "content/menu/object_switch.h"
#include "content/menu/slider_follow.h"
#include "content/sound/sound_bank.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "tuning/change_color.h"
#include "tuning/details_tuning1.h"

namespace hh::content::menu {

namespace {

// Each call adds another ObjectSwitch, so one button can drive several targets: an entry button
// carries one that hides the truck list and one that shows its panel.
void OnClickSwitch(ui::Button& button, GameObject& target, const char* operation) {
  ObjectSwitch& s = button.gameObject().AddComponent<ObjectSwitch>();
  s.target = Ref<GameObject>(&target);
  button.onClick.AddPersistent(s, operation);
}

struct SliderSpec {
  const char* name;
  const char* label;
  float min, max;
  const char* operation;
};

// A labelled slider that calls the operation with its value and follows the value it edits.
void AddSlider(World& w, Transform& parent, const SliderSpec& spec, float y, Behaviour& target,
               std::function<float()> value, SliderFollow& follow) {
  Label(w, parent, std::string(spec.name) + "Label", spec.label, {{-170, y}, {180, 50}}, style::kSmallSize,
        ui::TextAnchor::MiddleLeft, style::kDim);
  ui::Slider& s = Bar(w, parent, spec.name, {{90, y}, {300, 26}}, spec.min, spec.max, true);
  // The starting value is set silently and before the listener is added, so building a slider does
  // not call the operation on its target.
  s.SetValueWithoutNotify(value());
  s.onValueChanged.AddPersistentDynamic(target, spec.operation);
  // The getter is moved away here, so it has to be called for the starting value before this line.
  follow.sliders.push_back({Ref<ui::Slider>(&s), std::move(value)});
}

// The panel's way in, on the truck list's row of owned-truck buttons.
ui::Button* EntryButton(MenuBuild& b, const char* name, const char* label, float x, GameObject& panel) {
  // This group is recorded in the draft by BuildGaragePanel. Without it there is no row to hold
  // the button, and the caller gets null.
  GameObject* group = b.draft.menuGUI.customizeVehicle.get();
  if (!group) return nullptr;
  ui::Button& open =
      MakeButton(b.world, group->transform(), name, label, {{x, -60}, {135, 84}}, style::kQuiet);
  open.GetComponentInChildren<ui::Text>()->fontSize = style::kSmallSize;
  if (GameObject* trucks = b.draft.menuPanels.SelectVehicle.get()) OnClickSwitch(open, *trucks, "Hide");
  OnClickSwitch(open, panel, "Show");
  return &open;
}

// Reverses EntryButton: hides the panel and brings the truck list back. The button is returned so
// that a caller can add its own listener, as the stance panel does.
ui::Button& BackButton(MenuBuild& b, Transform& panel) {
  ui::Button& back = MakeButton(b.world, panel, "Back", "BACK", {{-790, 412}, {220, 76}}, style::kQuiet);
  OnClickSwitch(back, panel.gameObject(), "Hide");
  if (GameObject* trucks = b.draft.menuPanels.SelectVehicle.get()) OnClickSwitch(back, *trucks, "Show");
  NavigateBack(back);
  return back;
}

// The cue sits on the panel itself, so opening and closing the panel enables and disables it. Its
// camera reference stays unset until the camera wires run.
void CameraCue(MenuBuild& b, GameObject& panel, int view) {
  GarageCameraCue& cue = panel.AddComponent<GarageCameraCue>();
  cue.view = view;
  GarageCameraCue* c = &cue;
  b.WireCamera([c](GameObject& camera) {
    c->camera = Ref<SwitchCameraPosition>(camera.GetComponent<SwitchCameraPosition>());
  });
}

// Collects the materials of the turntable's trucks, one per list and truck, in the same order, so
// one index means the same truck in all six lists. The trucks must be built first, or the lists
// stay empty.
ChangeColor MakePaintDraft(MenuBuild& b) {
  ChangeColor draft;
  for (const GarageTruck& t : b.garageTrucks) {
    draft.Mat.push_back(t.look.paint);
    draft.GMat.push_back(t.look.glass);
    draft.Nmat.push_back(t.look.neon);
    draft.w1Mat.push_back(t.look.tone1);
    draft.w2Mat.push_back(t.look.tone2);
    draft.Smat.push_back(t.look.soot);
  }
  draft.Livery = LiveryTextures(b.world);
  // Neither section has sliders for the wheel tones or the soot, so these start from the shared
  // constants.
  draft.w1R = kWheelTone1.r, draft.w1G = kWheelTone1.g, draft.w1B = kWheelTone1.b;
  draft.w2R = kWheelTone2.r, draft.w2G = kWheelTone2.g, draft.w2B = kWheelTone2.b;
  draft.sR = kSootColor.r, draft.sG = kSootColor.g, draft.sB = kSootColor.b;
  draft.SprayLoadSound = std::make_shared<const AudioClip>(sound::Make(sound::SoundId::Spray));
  return draft;
}

// Rows are matched by index with the field pointers in BuildBodySection; reordering one without
// the other would make a slider show a different value from the one it sets.
constexpr SliderSpec kBodySliders[] = {{"Red", "RED", 0, 1, "SetR"},
                                       {"Green", "GREEN", 0, 1, "SetG"},
                                       {"Blue", "BLUE", 0, 1, "SetB"},
                                       {"Gloss", "GLOSS", 0, 1, "SetGloss"},
                                       {"Metal", "METAL", 0, 1, "SetMetal"}};
// The same index rule ties these rows to the field pointers in BuildDetailsSection.
constexpr SliderSpec kDetailSliders[] = {
    {"GlassR", "GLASS R", 0, 1, "SetGlassR"}, {"GlassG", "GLASS G", 0, 1, "SetGlassG"},
    {"GlassB", "GLASS B", 0, 1, "SetGlassB"}, {"GlassA", "GLASS A", 0, 1, "SetGlassA"},
    {"NeonR", "NEON R", 0, 1, "SetNeonR"},    {"NeonG", "NEON G", 0, 1, "SetNeonG"},
    {"NeonB", "NEON B", 0, 1, "SetNeonB"}};
// A name's position is the number its button passes to SetLivery: CHECKER sends 3.
constexpr const char* kLiveryNames[] = {"PLAIN", "STRIPES", "FLAMES", "CHECKER", "CAMO"};

// The sliders' getters keep raw pointers into paint, so it must be the component living on the
// panel, not a temporary draft.
void BuildBodySection(World& w, Transform& card, ChangeColor& paint, SliderFollow& follow) {
  Transform& body = Element(w, card, "BodySection", {{0, 20}, {540, 480}}).transform();
  float* fields[] = {&paint.R, &paint.G, &paint.B, &paint.Glossiness, &paint.Metallic};
  for (size_t i = 0; i < std::size(kBodySliders); ++i) {
    // Copied into a local so that the getter captures the address itself; the array is gone by the
    // time the getter is used later.
    float* f = fields[i];
    // Rows step down by 62 from 190, which puts the fifth at -58, above the livery label at -130.
    AddSlider(
        w, body, kBodySliders[i], 190 - 62.0f * float(i), paint, [f] { return *f; }, follow);
  }
  Label(w, body, "LiveryLabel", "LIVERY", {{0, -130}, {500, 44}}, style::kSmallSize,
        ui::TextAnchor::MiddleCenter, style::kDim);
  // Five buttons 98 wide at a pitch of 104 leave gaps of 6, with centres from -208 to 208.
  for (int i = 0; i < int(std::size(kLiveryNames)); ++i) {
    ui::Button& button = MakeButton(w, body, std::string("Livery") + std::to_string(i), kLiveryNames[i],
                                    {{-208 + 104.0f * float(i), -190}, {98, 70}}, style::kQuiet);
    button.GetComponentInChildren<ui::Text>()->fontSize = 18;
    button.onClick.AddPersistent(paint, "SetLivery", Arg::Int(i));
  }
  paint.BodySection = Ref<GameObject>(&body.gameObject());
}

void BuildDetailsSection(World& w, Transform& card, ChangeColor& paint, SliderFollow& follow) {
  Transform& details = Element(w, card, "DetailsSection", {{0, 20}, {540, 480}}).transform();
  float* fields[] = {&paint.gR, &paint.gG, &paint.gB, &paint.gA, &paint.nR, &paint.nG, &paint.nB};
  for (size_t i = 0; i < std::size(kDetailSliders); ++i) {
    float* f = fields[i];
    AddSlider(
        w, details, kDetailSliders[i], 200 - 60.0f * float(i), paint, [f] { return *f; }, follow);
  }
  paint.DetailsSection = Ref<GameObject>(&details.gameObject());
  // Both sections fill the same place on the card, so one has to start hidden; the section text
  // starts as "Body" to match.
  details.gameObject().SetActive(false);
}

}  // namespace

// Runs after the trucks and the truck panel are built, because the paint draft reads the first and
// the entry button hangs on the second.
void BuildPaintShop(MenuBuild& b) {
  World& w = b.world;
  GameObject& panel = PanelRoot(w, *b.panels, "PaintShop", "PAINT SHOP", false);
  Transform& p = panel.transform();
  AudioSource& source = panel.AddComponent<AudioSource>();
  source.playOnAwake = false;
  // The draft is passed in at creation, and the returned component is what the sliders and buttons
  // are bound to.
  ChangeColor& paint = panel.AddComponent<ChangeColor>(MakePaintDraft(b));
  ChangeColor* c = &paint;
  b.Wire([c](MainMenu& m) { c->mainMenu = Ref<MainMenu>(&m); });
  SliderFollow& follow = panel.AddComponent<SliderFollow>();

  Transform& card = Box(w, p, "Tools", {{640, 0}, {560, 780}}, style::kPanel).transform();
  ui::Button& section =
      MakeButton(w, card, "Section", "BODY / DETAILS", {{0, 330}, {400, 80}}, style::kQuiet);
  section.onClick.AddPersistent(paint, "NextSection");
  NavigateFirst(section);
  ui::Text& sectionText = Label(w, card, "SectionText", "Body", {{0, 262}, {400, 56}}, 40);
  sectionText.fontStyle = ui::FontStyle::Bold;
  paint.SectionText = Ref<ui::Text>(&sectionText);
  BuildBodySection(w, card, paint, follow);
  BuildDetailsSection(w, card, paint, follow);
  ui::Button& confirm = MakeButton(w, card, "Confirm", "CONFIRM", {{0, -320}, {380, 96}});
  confirm.onClick.AddPersistent(paint, "ConfirmColor");
  BackButton(b, p);
  CameraCue(b, panel, kPaintView);
  panel.SetActive(false);
  // PaintStart is registered after the two switches that swap the truck list for this panel.
  if (ui::Button* open = EntryButton(b, "Paint", "PAINT", 0, panel))
    open->onClick.AddPersistent(paint, "PaintStart");
}

// The stance component lives on a separate holder object, so it does not depend on the panel being
// open. The trucks must exist already, since their parts and stock positions are recorded here.
void BuildStancePanel(MenuBuild& b) {
  World& w = b.world;
  GameObject& holder = w.CreateObject("GarageStance");
  AudioSource& source = holder.AddComponent<AudioSource>();
  source.playOnAwake = false;
  DetailsTuning1 draft;
  const auto catalogue = TruckCatalogue();
  // Trucks and catalogue entries are paired by index, and the shorter list ends the loop.
  for (size_t i = 0; i < b.garageTrucks.size() && i < catalogue.size(); ++i) {
    const TunedTruck& m = b.garageTrucks[i].model;
    DetailsTuning1::Cars c;
    c.name = catalogue[i].tuningName;
    c.WheelFL = Ref<Transform>(m.corners[size_t(Corner::FL)]);
    c.WheelFR = Ref<Transform>(m.corners[size_t(Corner::FR)]);
    c.WheelRL = Ref<Transform>(m.corners[size_t(Corner::RL)]);
    c.WheelRR = Ref<Transform>(m.corners[size_t(Corner::RR)]);
    c.Body = Ref<Transform>(m.body);
    c.Tuning = Ref<Transform>(m.tuning);
    // Stock positions are read before any slider can move the parts, so they must be taken while
    // the models still stand as built. They are local, relative to each part's parent.
    c.StockWheelFL = m.corners[size_t(Corner::FL)]->localPosition();
    c.StockWheelFR = m.corners[size_t(Corner::FR)]->localPosition();
    c.StockWheelRL = m.corners[size_t(Corner::RL)]->localPosition();
    c.StockWheelRR = m.corners[size_t(Corner::RR)]->localPosition();
    c.StockBody = m.body->localPosition();
    c.StockTuning = m.tuning->localPosition();
    draft.car.push_back(std::move(c));
  }
  // From here on only the component counts: pointers into the draft would dangle once this
  // function returns.
  DetailsTuning1& stance = holder.AddComponent<DetailsTuning1>(draft);
  DetailsTuning1* s = &stance;
  b.Wire([s](MainMenu& m) { s->mainMenu = Ref<MainMenu>(&m); });

  GameObject& panel = PanelRoot(w, *b.panels, "Stance", "STANCE", false);
  Transform& p = panel.transform();
  SliderFollow& follow = panel.AddComponent<SliderFollow>();
  Transform& card = Box(w, p, "Tools", {{640, 0}, {560, 620}}, style::kPanel).transform();
  const SliderSpec specs[] = {{"FrontCamber", "FRONT CAMBER", -12, 12, "SetFrontCamber"},
                              {"BackCamber", "REAR CAMBER", -12, 12, "SetBackCamber"},
                              {"FrontOffset", "FRONT OFFSET", -0.3f, 0.3f, "SetFrontOffSet"},
                              {"BackOffset", "REAR OFFSET", -0.3f, 0.3f, "SetBackOffSet"},
                              {"FrontHeight", "RIDE HEIGHT", -0.2f, 0.3f, "SetFrontHeight"},
                              {"BackHeight", "REAR HEIGHT", -0.2f, 0.3f, "SetBackHeight"}};
  // Same order as the specs above, since one index picks both. The six rows run from 220 down to
  // -155 in steps of 75.
  float* fields[] = {&stance.FrontCamber, &stance.BackCamber,  &stance.FrontOffset,
                     &stance.BackOffset,  &stance.FrontHeight, &stance.BackHeight};
  for (size_t i = 0; i < std::size(specs); ++i) {
    float* f = fields[i];
    AddSlider(
        w, card, specs[i], 220 - 75.0f * float(i), stance, [f] { return *f; }, follow);
  }
  // Leaving saves the stance.
  ui::Button& back = BackButton(b, p);
  // Added after the switches that hide the panel; the component is on the holder, so it is still
  // active for this call.
  back.onClick.AddPersistent(stance, "Back");
  CameraCue(b, panel, kStanceView);
  panel.SetActive(false);
  // At x 145, beside PAINT at 0, two buttons 135 wide leave a gap of 10. Nothing more is bound to
  // it, so a null result needs no check.
  EntryButton(b, "Stance", "STANCE", 145, panel);
}

}  // namespace hh::content::menu
