// The tuning panel: seven category buttons, the open category and its option with arrows, price and
// ownership, Buy and Fit, the not-enough-money message over a blur, and back to the truck list. The
// garage behaviour itself sits on its own object, so the fitted parts show from the menu's start.
#include <string>

#include "content/menu/garage_camera_cue.h"
#include "content/menu/menu_build.h"
#include "content/menu/object_switch.h"
#include "content/menu/showroom_link.h"
#include "content/menu/tuning_panel_look.h"
#include "content/sound/sound_bank.h"
#include "platform/core/world.h"
#include "platform/render/screen_effect.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tuning/tuning_controller.h"

namespace hh::content::menu {

namespace {

// Every call wraps its sound in a new clip object, shared and read-only, so a caller that needs
// one clip in two places should pass the pointer on.
AudioClipPtr Clip(sound::SoundId id) {
  return std::make_shared<const AudioClip>(sound::Make(id));
}

// One catalogue entry per garage truck, its option objects with their prices.
TuningController::TuningCars CatalogueEntry(int truck, const TruckEntry& entry, const TunedTruck& model) {
  TuningController::TuningCars car;
  car.CarName = entry.tuningName;
  // Categories 0 to 5 are also the indexes into the model's body options, and 6 is the wheels. An
  // option's position in its list is its price key too, so reordering the options without
  // TuningPrice gives parts the wrong prices.
  const auto price = [&](int category, size_t option) { return TuningPrice(truck, category, int(option)); };
  const auto& o = model.options;
  for (size_t i = 0; i < o[0].size(); ++i)
    car.FrontBumpers.push_back({Ref<GameObject>(o[0][i]), price(0, i), false});
  for (size_t i = 0; i < o[1].size(); ++i)
    car.RearBumpers.push_back({Ref<GameObject>(o[1][i]), price(1, i), false});
  for (size_t i = 0; i < o[2].size(); ++i)
    car.SideSkirts.push_back({Ref<GameObject>(o[2][i]), price(2, i), false});
  for (size_t i = 0; i < o[3].size(); ++i)
    car.Hoods.push_back({Ref<GameObject>(o[3][i]), price(3, i), false});
  for (size_t i = 0; i < o[4].size(); ++i)
    car.Roofs.push_back({Ref<GameObject>(o[4][i]), price(4, i), false});
  for (size_t i = 0; i < o[5].size(); ++i)
    car.spoilers.push_back({Ref<GameObject>(o[5][i]), price(5, i), false});
  // A wheel option is four objects, one per corner, under a single price. The count comes from the
  // first corner's list alone, so the other three must be at least as long. The corners are filled
  // in by position (FR, RR, FL, RL), and swapping two would still compile.
  const auto& w = model.wheelOptions;
  for (size_t i = 0; i < w[0].size(); ++i)
    car.Wheels.push_back({Ref<GameObject>(w[size_t(Corner::FR)][i]),
                          Ref<GameObject>(w[size_t(Corner::RR)][i]),
                          Ref<GameObject>(w[size_t(Corner::FL)][i]),
                          Ref<GameObject>(w[size_t(Corner::RL)][i]), price(6, i), false});
  return car;
}

// The behaviour, on its own object beside the panels.
TuningController& BuildGarage(MenuBuild& b) {
  GameObject& garage = b.world.CreateObject("Garage");
  AudioSource& source = garage.AddComponent<AudioSource>();
  source.playOnAwake = false;
  // The draft is filled in full before AddComponent takes it. Code further on works with the
  // component that comes back, never with the draft.
  TuningController draft;
  // Button clicks come from the menu's sound manager, which follows the music setting.
  draft.BuySound = Clip(sound::SoundId::Purchase);
  draft.NotMoneySound = Clip(sound::SoundId::Refusal);
  draft.FitSound = {Clip(sound::SoundId::Fitting)};
  const auto catalogue = TruckCatalogue();
  // Trucks and catalogue entries pair up by index and the shorter list ends the loop: with three
  // trucks and five entries, the last two entries are left out.
  for (size_t i = 0; i < b.garageTrucks.size() && i < catalogue.size(); ++i)
    draft.TuningCar.push_back(CatalogueEntry(int(i), catalogue[i], b.garageTrucks[i].model));
  TuningController& tuning = garage.AddComponent<TuningController>(draft);
  // The menu arrives through the callback, which keeps a plain pointer to the component, so the
  // component must still exist when the callback runs.
  TuningController* t = &tuning;
  b.Wire([t](MainMenu& m) { t->mainMenu = Ref<MainMenu>(&m); });
  return tuning;
}

// The button is returned so that the caller can chain its click listener straight on; without one
// the arrow does nothing.
ui::Button& Arrow(World& w, Transform& parent, std::string name, const char* label, Vector2 at) {
  ui::Button& button = MakeButton(w, parent, std::move(name), label, {at, {90, 90}}, style::kQuiet);
  button.GetComponentInChildren<ui::Text>()->fontSize = 48;
  return button;
}

// Each call adds a switch of its own to the button, so one button can hide one object and show
// another. The operation is a method name given as text, so the compiler won't catch a misspelt
// one.
void OnClickSwitch(ui::Button& button, GameObject& target, const char* operation) {
  ObjectSwitch& s = button.gameObject().AddComponent<ObjectSwitch>();
  s.target = Ref<GameObject>(&target);
  button.onClick.AddPersistent(s, operation);
}

void BuildNotMoney(MenuBuild& b, Transform& panel, TuningController& tuning) {
  World& w = b.world;
  // The box is a child of the cover, so switching the cover on or off takes the whole message with
  // it.
  ui::Image& cover = Cover(w, panel, "NotMoney", Color(0, 0, 0, 0.35f));
  Transform& box = Box(w, cover.transform(), "Box", {{0, 0}, {760, 360}}, style::kCard, true).transform();
  Label(w, box, "Title", "NOT ENOUGH MONEY", {{0, 100}, {700, 80}}, 52, ui::TextAnchor::MiddleCenter,
        style::kGold);
  Label(w, box, "Message", "Finish missions to earn more for this part.", {{0, 15}, {680, 70}},
        style::kSmallSize);
  ui::Button& ok = MakeButton(w, box, "Ok", "OK", {{0, -105}, {300, 100}});
  // OK has two listeners: one tells the controller that the message was dismissed, the other hides
  // the cover.
  ok.onClick.AddPersistent(tuning, "NotMoneyBack");
  OnClickSwitch(ok, cover.gameObject(), "Hide");
  NavigateFirst(ok);
  NavigateBack(ok);
  // The message starts hidden, and the controller gets a reference to the cover so that it can
  // reach it.
  cover.gameObject().SetActive(false);
  tuning.NotMoney = Ref<GameObject>(&cover.gameObject());
}

void BuildPartCard(MenuBuild& b, Transform& panel, TuningController& tuning, TuningPanelLook& look) {
  World& w = b.world;
  Transform& card = Box(w, panel, "Part", {{640, 40}, {560, 620}}, style::kPanel).transform();
  // The text starts empty and is reached through the reference kept in the look. At 340 wide it
  // spans -170 to 170, and the 90-wide arrows at -220 and 220 begin at 175 either side, so a wider
  // label would run under them.
  ui::Text& category = Label(w, card, "CategoryName", "", {{0, 240}, {340, 80}}, 40);
  category.fontStyle = ui::FontStyle::Bold;
  look.categoryName = Ref<ui::Text>(&category);
  Arrow(w, card, "PreviousCategory", "<", {-220, 240})
      .onClick.AddPersistent(tuning, "PreviousTuningCategory");
  Arrow(w, card, "NextCategory", ">", {220, 240}).onClick.AddPersistent(tuning, "NextTuningCategory");
  look.hint = Ref<GameObject>(&Label(w, card, "Hint", "Pick a part on the left.", {{0, 60}, {500, 70}},
                                     style::kSmallSize, ui::TextAnchor::MiddleCenter, style::kDim)
                                   .gameObject());

  // The option's controls show once a category is opened.
  GameObject& options = Element(w, card, "Options", {{0, -40}, {560, 460}}).gameObject();
  Transform& o = options.transform();
  ui::Text& option =
      Label(w, o, "OptionName", "", {{0, 160}, {340, 80}}, 36, ui::TextAnchor::MiddleCenter, style::kText);
  look.optionName = Ref<ui::Text>(&option);
  Arrow(w, o, "PreviousPart", "<", {-220, 160}).onClick.AddPersistent(tuning, "PreviousTuningPart");
  Arrow(w, o, "NextPart", ">", {220, 160}).onClick.AddPersistent(tuning, "NextTuningPart");
  tuning.Locked = Ref<ui::Text>(&Label(w, o, "Locked", "", {{0, 60}, {500, 60}}, style::kBodySize,
                                       ui::TextAnchor::MiddleCenter, style::kDim));
  tuning.PartPrice = Ref<ui::Text>(
      &Label(w, o, "PartPrice", "", {{0, 0}, {500, 60}}, 44, ui::TextAnchor::MiddleCenter, style::kGold));
  // Buy and Fit have the same position and size, so they cover each other if both are active. The
  // controller holds each one's object and can switch them separately.
  ui::Button& buy = MakeButton(w, o, "Buy", "BUY", {{0, -120}, {380, 100}});
  buy.onClick.AddPersistent(tuning, "BuyPart");
  tuning.Buy = Ref<GameObject>(&buy.gameObject());
  ui::Button& fit = MakeButton(w, o, "Fit", "FIT", {{0, -120}, {380, 100}});
  fit.onClick.AddPersistent(tuning, "SelectTuningPart");
  tuning.Fit = Ref<GameObject>(&fit.gameObject());
  // The name, arrows, ownership, price, Buy and Fit are all children of this object, so one switch
  // hides them together. The controller's reference to it is also what the Back button's wiring
  // reads later.
  options.SetActive(false);
  tuning.butonlar = Ref<GameObject>(&options);
}

// VIEW on the truck list cycles the camera through its four views; leaving the list sends it home.
// SHOWROOM beside it.
void BuildViewButton(MenuBuild& b) {
  // Without a truck list there is nowhere to put these buttons, so neither they nor the camera cue
  // are made.
  GameObject* trucks = b.draft.menuPanels.SelectVehicle.get();
  if (!trucks) return;
  // SHOWROOM takes the truck on show there, dressed at random.
  ui::Button& showroom = MakeButton(b.world, trucks->transform(), "Showroom", "SHOWROOM",
                                    {{-790, 228}, {220, 76}}, style::kQuiet);
  showroom.GetComponentInChildren<ui::Text>()->fontSize = style::kSmallSize;
  ShowroomLink& link = showroom.gameObject().AddComponent<ShowroomLink>();
  showroom.onClick.AddPersistent(link, "Open");
  ShowroomLink* l = &link;
  b.Wire([l](MainMenu& m) { l->menu = Ref<MainMenu>(&m); });

  ui::Button& view =
      MakeButton(b.world, trucks->transform(), "View", "VIEW", {{-790, 320}, {220, 76}}, style::kQuiet);
  GarageCameraCue& cue = trucks->AddComponent<GarageCameraCue>();
  ui::Button* v = &view;
  GarageCameraCue* c = &cue;
  // The camera may lack a SwitchCameraPosition. The cue then gets an empty reference, and VIEW is
  // left without a listener.
  b.WireCamera([v, c](GameObject& camera) {
    SwitchCameraPosition* cam = camera.GetComponent<SwitchCameraPosition>();
    c->camera = Ref<SwitchCameraPosition>(cam);
    if (cam) v->onClick.AddPersistent(*cam, "SwitchCamera");
  });
}

}  // namespace

void BuildTuningPanel(MenuBuild& b) {
  World& w = b.world;
  // The controller has to exist first, because the buttons, the look and the camera cue below all
  // refer to it.
  TuningController& tuning = BuildGarage(b);
  GameObject& panel = PanelRoot(w, *b.panels, "Tuning", "PARTS", false);
  Transform& p = panel.transform();

  TuningPanelLook& look = panel.AddComponent<TuningPanelLook>();
  look.tuning = Ref<TuningController>(&tuning);
  // The option names come from the first truck's meshes and serve for every truck, so option lists
  // must agree from truck to truck. Body categories fill the first slots and the wheels take the
  // one after them. With no trucks the names are left unset.
  if (!b.assets.trucks.empty()) {
    const TunedTruckMeshes& kit = b.assets.trucks.front().meshes;
    for (int c = 0; c < art::kTuningBodyCategories; ++c) look.names[size_t(c)] = kit.optionNames[size_t(c)];
    look.names[art::kTuningBodyCategories] = kit.wheelOptionNames;
  }

  Transform& list = Box(w, p, "Categories", {{-690, 20}, {400, 700}}, style::kPanel).transform();
  for (int c = 0; c < tuning::kCategoryCount; ++c) {
    // Buttons step down by 90 from 270, so category 0 sits at 270 and category 6 at -270, inside a
    // box that reaches 350 either way. At 78 high they leave gaps of 12.
    ui::Button& button =
        MakeButton(w, list, "Category" + std::to_string(c), std::string(tuning::kCategoryNames[size_t(c)]),
                   {{0, 270 - 90.0f * float(c)}, {360, 78}}, style::kQuiet);
    button.GetComponentInChildren<ui::Text>()->fontSize = style::kSmallSize;
    button.onClick.AddPersistent(tuning, "OpenCategoryImage", Arg::Int(c));
    // Images are added in category order, so an image's index is its category number, the same
    // number the click passes to OpenCategoryImage.
    tuning.CategoryImage.push_back(Ref<ui::Image>(button.GetComponent<ui::Image>()));
    if (c == 0) NavigateFirst(button);
  }
  BuildPartCard(b, p, tuning, look);

  // Back drops unsaved previews, closes the part controls and returns to the truck list.
  ui::Button& back = MakeButton(w, p, "Back", "BACK", {{-790, 412}, {220, 76}}, style::kQuiet);
  back.onClick.AddPersistent(tuning, "Back");
  NavigateBack(back);
  // This reference is set by BuildPartCard, so that call must come before this line; otherwise
  // Back would leave the part controls open.
  if (GameObject* options = tuning.butonlar.get()) OnClickSwitch(back, *options, "Hide");
  OnClickSwitch(back, panel, "Hide");
  if (GameObject* trucks = b.draft.menuPanels.SelectVehicle.get()) OnClickSwitch(back, *trucks, "Show");
  // Built after the list, the card and Back, since later siblings draw on top and the cover has to
  // lie over them all.
  BuildNotMoney(b, p, tuning);

  // The garage camera looks at the part being changed, and goes home when the panel closes.
  GarageCameraCue& cue = panel.AddComponent<GarageCameraCue>();
  cue.tuning = Ref<TuningController>(&tuning);
  // BuildGarageViews appends the close views after the fixed ones, in category order, so the cue
  // has to know the index where they start.
  cue.firstCloseUp = kFirstCloseUp;
  TuningController* t = &tuning;
  GarageCameraCue* c = &cue;
  b.WireCamera([t, c](GameObject& camera) {
    c->camera = Ref<SwitchCameraPosition>(camera.GetComponent<SwitchCameraPosition>());
    // Only a blur effect is of interest here. If the camera has several, the last one found is
    // kept; if it has none, the controller's reference stays as it was.
    std::vector<ScreenEffect*> effects;
    camera.GetComponents(effects);
    for (ScreenEffect* e : effects)
      if (e->kind == ScreenEffectKind::Blur) t->Blur = Ref<Behaviour>(e);
  });
  tuning.colorPanel = b.draft.menuPanels.customizePanel;
  // The panel is hidden once its children are in place; the PARTS button below is what shows it.
  panel.SetActive(false);

  BuildViewButton(b);

  // The way in: PARTS beside the truck list's other owned-truck buttons.
  if (GameObject* group = b.draft.menuGUI.customizeVehicle.get()) {
    ui::Button& open =
        MakeButton(w, group->transform(), "Parts", "PARTS", {{-145, -60}, {135, 84}}, style::kQuiet);
    open.GetComponentInChildren<ui::Text>()->fontSize = style::kSmallSize;
    // The list is optional here: without it PARTS still opens the panel and simply has nothing to
    // hide.
    if (GameObject* trucks = b.draft.menuPanels.SelectVehicle.get()) OnClickSwitch(open, *trucks, "Hide");
    OnClickSwitch(open, panel, "Show");
  }
}

}  // namespace hh::content::menu
