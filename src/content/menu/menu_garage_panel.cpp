// The truck panel (browse, buy, bars), the paint panel and the not-enough-money message.
#include "content/menu/menu_build.h"
#include "content/menu/menu_trucks.h"
#include "content/menu/object_switch.h"
#include "content/menu/truck_arrow.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "shell/ubo_ui_animation.h"

namespace hh::content::menu {

namespace {

constexpr float kPopInSeconds = 0.25f;

// Grows from nothing each time its panel opens.
void PopIn(GameObject& element) {
  // The settings are filled in first and passed to AddComponent, so the animation has them from
  // its creation.
  Ubo_UI_Animation popIn;
  popIn.slideFrom = Ubo_UI_Animation::SlideFrom::Scale;
  popIn.actWhenEnabled = true;
  popIn.speed = kPopInSeconds;
  element.AddComponent<Ubo_UI_Animation>(popIn);
}

// Bar ranges fit the catalogue's values divided by 100.
struct BarSpec {
  const char* name;
  const char* label;
  float max;
  // A pointer to member that says which MenuGUI slider the bar is stored in, so one loop can build
  // and record all three.
  Ref<ui::Slider> MenuGUI::*field;
};
// Each bar has its own full scale: a value of 0.5 fills NITRO but only a quarter of SPEED.
constexpr BarSpec kBars[] = {{"Speed", "SPEED", 2, &MenuGUI::VehicleSpeed},
                             {"Braking", "BRAKING", 20, &MenuGUI::VehicleBraking},
                             {"Nitro", "NITRO", 0.5f, &MenuGUI::VehicleNitro}};

// The click goes to a TruckArrow on the button, which holds the step of -1 or 1. Its menu
// reference is set later by a wire, because the menu behaviour does not exist yet.
ui::Button& BuildArrow(MenuBuild& b, Transform& parent, const char* name, const char* label, float x,
                       int step) {
  ui::Button& button = MakeButton(b.world, parent, name, label, {{x, 40}, {100, 150}}, style::kQuiet);
  button.GetComponentInChildren<ui::Text>()->fontSize = 60;
  TruckArrow& arrow = button.gameObject().AddComponent<TruckArrow>();
  arrow.step = step;
  button.onClick.AddPersistent(arrow, "Step");
  TruckArrow* a = &arrow;
  b.Wire([a](MainMenu& m) { a->menu = Ref<MainMenu>(&m); });
  return button;
}

// Makes one button per catalogue truck; its index is what the click passes to NextVehicle, so the
// row must keep the catalogue's order.
void BuildThumbnails(MenuBuild& b, Transform& parent) {
  Transform& row = Element(b.world, parent, "Trucks", {{0, -390}, {1500, 90}}).transform();
  const auto catalogue = TruckCatalogue();
  const float width = 280, gap = 20;
  // Centres the row on x 0. Four trucks at a pitch of 300 start at -450 and end at 450. The count
  // becomes a float before 1 is subtracted, so an empty catalogue cannot wrap around.
  float x = -(float(catalogue.size()) - 1) * (width + gap) * 0.5f;
  for (size_t i = 0; i < catalogue.size(); ++i, x += width + gap) {
    ui::Button& thumb = MakeButton(b.world, row, "Truck" + std::to_string(i), catalogue[i].name,
                                   {{x, 0}, {width, 80}}, style::kQuiet);
    b.OnClick(thumb, "NextVehicle", Arg::Int(int(i)));
  }
}

}  // namespace

// Records the truck panel and its owned-truck group in the draft. The paint shop and stance
// builders read both for their entry and back buttons, so this has to run before them.
void BuildGaragePanel(MenuBuild& b) {
  World& w = b.world;
  GameObject& panel = PanelRoot(w, *b.panels, "SelectVehicle", "GARAGE", false);
  b.draft.menuPanels.SelectVehicle = Ref<GameObject>(&panel);
  Transform& p = panel.transform();
  // Taken by reference, so the assignments below land in the draft that later becomes the menu.
  MenuGUI& gui = b.draft.menuGUI;

  // The card sits right of the arrows, which flank the truck on the turntable.
  Transform& info = Box(w, p, "Info", {{705, 130}, {450, 420}}, style::kPanel).transform();
  gui.VehicleName = Ref<ui::Text>(&Label(w, info, "VehicleName", "", {{0, 160}, {420, 70}}, 46));
  gui.VehicleName->fontStyle = ui::FontStyle::Bold;
  gui.VehiclePrice = Ref<ui::Text>(&Label(w, info, "VehiclePrice", "", {{0, 95}, {420, 60}}, 40,
                                          ui::TextAnchor::MiddleCenter, style::kGold));
  float y = 10;
  // The bars sit at y 10, -60 and -130, and each slider goes into the field its spec names.
  for (const BarSpec& bar : kBars) {
    Label(w, info, std::string(bar.name) + "Label", bar.label, {{-130, y}, {150, 50}}, style::kSmallSize,
          ui::TextAnchor::MiddleLeft, style::kDim);
    gui.*(bar.field) = Ref<ui::Slider>(&Bar(w, info, bar.name, {{75, y}, {240, 22}}, 0, bar.max, false));
    y -= 70;
  }

  PopIn(info.gameObject());

  BuildArrow(b, p, "Previous", "<", -400, -1);
  NavigateFirst(BuildArrow(b, p, "Next", ">", 400, 1));
  BuildThumbnails(b, p);

  ui::Button& buy = MakeButton(w, p, "Buy", "BUY", {{705, -180}, {400, 110}});
  b.OnClick(buy, "BuyVehicle");
  // BUY and the Customize group below overlap on screen, so they are recorded as separate objects
  // that can be shown one at a time.
  gui.buyNewVehicle = Ref<GameObject>(&buy.gameObject());
  // An owned truck's buttons: its wheel-ring and smoke colours, and the tuning panels' row below.
  GameObject& customize = Element(w, p, "Customize", {{705, -215}, {440, 230}}).gameObject();
  ui::Button& colours = MakeButton(w, customize.transform(), "Colours", "COLOURS", {{0, 55}, {400, 100}});
  b.OnClick(colours, "CurrentPanel", Arg::Int(int(Panels::customizepanel)));
  gui.customizeVehicle = Ref<GameObject>(&customize);

  ui::Button& back = MakeButton(w, p, "Back", "BACK", {{-790, 412}, {220, 76}}, style::kQuiet);
  b.OnClick(back, "CurrentPanel", Arg::Int(int(Panels::MainMenu)));
  NavigateBack(back);
}

// Builds two selectors, a grid of swatches and a random button. The clicks pass images to the
// menu: a selector passes its marker, a swatch its own button image.
void BuildCustomizePanel(MenuBuild& b) {
  World& w = b.world;
  GameObject& panel = PanelRoot(w, *b.panels, "customizePanel", "PAINT", false);
  b.draft.menuPanels.customizePanel = Ref<GameObject>(&panel);
  Transform& p = Box(w, panel.transform(), "Tools", {{620, 0}, {560, 760}}, style::kPanel).transform();
  MenuGUI& gui = b.draft.menuGUI;

  ui::Button& rings = MakeButton(w, p, "Rings", "RINGS", {{-110, 300}, {240, 90}}, style::kQuiet);
  NavigateFirst(rings);
  ui::Image& ringMarker = Box(w, rings.transform(), "Marker", {{0, -55}, {200, 12}}, style::kAccent);
  gui.wheelColor = Ref<ui::Image>(&ringMarker);
  b.OnClick(rings, "ActiveWheelColor", Arg::Obj(&ringMarker));
  ui::Button& smoke = MakeButton(w, p, "Smoke", "SMOKE", {{150, 300}, {240, 90}}, style::kQuiet);
  ui::Image& smokeMarker = Box(w, smoke.transform(), "Marker", {{0, -55}, {200, 12}}, style::kAccent);
  // The rings marker stays visible while this one is hidden, so the panel starts with RINGS
  // marked.
  smokeMarker.gameObject().SetActive(false);
  gui.smokeColor = Ref<ui::Image>(&smokeMarker);
  b.OnClick(smoke, "ActiveSmokeColor", Arg::Obj(&smokeMarker));

  static constexpr Color kSwatches[] = {{1, 1, 1, 1},       {0.1f, 0.1f, 0.1f, 1},  {0.9f, 0.1f, 0.1f, 1},
                                        {1, 0.5f, 0, 1},    {1, 0.85f, 0, 1},       {0.2f, 0.8f, 0.2f, 1},
                                        {0, 0.7f, 0.9f, 1}, {0.15f, 0.3f, 0.9f, 1}, {0.6f, 0.2f, 0.9f, 1},
                                        {1, 0.4f, 0.7f, 1}, {0.75f, 0.6f, 0.4f, 1}, {0.55f, 0.57f, 0.6f, 1}};
  Transform& grid = Element(w, p, "Swatches", {{0, 40}, {500, 330}}).transform();
  // The count must match the colour table. Swatches run four to a row: number 6 falls in column 2
  // of row 1, at x 60, y 0.
  for (int i = 0; i < 12; ++i) {
    const Vector2 at{-180.0f + float(i % 4) * 120.0f, 110.0f - float(i / 4) * 110.0f};
    ui::Button& swatch = MakeButton(w, grid, "Swatch" + std::to_string(i), "", {at, {96, 96}}, kSwatches[i]);
    b.OnClick(swatch, "ActiveCurrentColor", Arg::Obj(swatch.GetComponent<ui::Image>()));
  }
  ui::Button& random = MakeButton(w, p, "Random", "RANDOM", {{0, -200}, {400, 90}}, style::kQuiet);
  b.OnClick(random, "RandomColor");

  ui::Button& done = MakeButton(w, p, "Done", "DONE", {{0, -310}, {400, 100}});
  // DONE has three effects: it calls OutCustomizeVehicle, hides this panel through its own switch,
  // and asks the menu for the truck panel.
  b.OnClick(done, "OutCustomizeVehicle");
  ObjectSwitch& close = done.gameObject().AddComponent<ObjectSwitch>();
  close.target = Ref<GameObject>(&panel);
  done.onClick.AddPersistent(close, "Hide");
  b.OnClick(done, "CurrentPanel", Arg::Int(int(Panels::SelectVehicle)));
  NavigateBack(done);
  panel.SetActive(false);
}

// The message covers the other panels and closes through a switch on its own button, so dismissing
// it calls no menu operation and leaves the panel underneath as it was.
void BuildEnoughMoneyPanel(MenuBuild& b) {
  World& w = b.world;
  ui::Image& cover = Cover(w, *b.panels, "EnoughMoney", Color(0, 0, 0, 0.6f));
  b.draft.menuPanels.EnoughMoney = Ref<GameObject>(&cover.gameObject());
  Transform& box = Box(w, cover.transform(), "Box", {{0, 0}, {760, 380}}, style::kCard, true).transform();
  Label(w, box, "Title", "NOT ENOUGH MONEY", {{0, 110}, {700, 80}}, 52, ui::TextAnchor::MiddleCenter,
        style::kGold);
  Label(w, box, "Message", "Finish missions to earn more, or pick a truck you own.", {{0, 20}, {680, 80}},
        style::kSmallSize);
  ui::Button& ok = MakeButton(w, box, "Ok", "OK", {{0, -110}, {300, 100}});
  ObjectSwitch& close = ok.gameObject().AddComponent<ObjectSwitch>();
  close.target = Ref<GameObject>(&cover.gameObject());
  ok.onClick.AddPersistent(close, "Hide");
  // OK is the only button here, so it is both the first choice and the way back.
  NavigateFirst(ok);
  NavigateBack(ok);
  // The animation is on the box, not the cover, so the dimming does not grow with it.
  PopIn(box.gameObject());
  cover.gameObject().SetActive(false);
}

}  // namespace hh::content::menu
