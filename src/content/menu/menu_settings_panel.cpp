// The settings panel: control scheme, quality, sensitivity, sound switches and the erase button.
#include "content/menu/menu_build.h"
#include "content/menu/object_switch.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "shell/ubo_button_slide_animation.h"

namespace hh::content::menu {

namespace {

constexpr float kSensitivityMin = 0.2f;
constexpr float kSensitivityMax = 2.0f;

// MainMenu does not exist while the panels are built, so the binding is stored and run when
// BuildMenuCamera has added it. Only the toggle's address is kept, so the toggle must still exist
// then. Unlike OnClick no fixed argument is given; the dynamic form hands on the toggle's own new
// value.
void WireToggle(MenuBuild& b, ui::Toggle& toggle, std::string operation) {
  ui::Toggle* t = &toggle;
  b.Wire([t, operation = std::move(operation)](MainMenu& m) {
    t->onValueChanged.AddPersistentDynamic(m, operation);
  });
}

// The three switches share one toggle group, so choosing a scheme turns the previous one off. None
// is turned on here.
void BuildControls(MenuBuild& b, Transform& p) {
  World& w = b.world;
  Transform& box = Element(w, p, "Controls", {{-520, 150}, {700, 420}}).transform();
  Label(w, box, "Heading", "CONTROLS", {{0, 170}, {600, 60}}, 40, ui::TextAnchor::MiddleLeft, style::kDim);
  ui::ToggleGroup& group = box.gameObject().AddComponent<ui::ToggleGroup>();
  struct Choice {
    const char* name;
    const char* label;
    const char* operation;
    // Names the MenuGUI member that receives this row's toggle, so one loop can fill three
    // different fields of the draft.
    Ref<ui::Toggle> MenuGUI::*field;
  };
  const Choice choices[] = {{"Buttons", "Steer buttons", "ControlModeButtons", &MenuGUI::ButtonMode},
                            {"Tilt", "Tilt the device", "ControlModeAccel", &MenuGUI::AccelMode},
                            {"Wheel", "Steering wheel", "ControlModeStr", &MenuGUI::StrMode}};
  float y = 80;
  for (const Choice& c : choices) {
    ui::Toggle& t = Switch(w, box, c.name, c.label, {{-280, y}, {70, 70}}, &group);
    // Compares addresses to spot the first row, which works only because the loop takes its
    // entries by reference.
    if (&c == &choices[0]) NavigateFirst(t);
    b.draft.menuGUI.*(c.field) = Ref<ui::Toggle>(&t);
    WireToggle(b, t, c.operation);
    y -= 110;
  }
}

// The chosen level's mark: an accent underline and a ticked badge on the button's corner.
GameObject& BuildQualityCheck(World& w, Transform& button) {
  // The underline and the badge hang under one empty element, so switching that single object
  // shows or hides the whole mark. It starts hidden, and BuildQuality stores it in the draft for
  // the menu to switch.
  Transform& check = Element(w, button, "Check", {{0, 0}, {160, 90}}).transform();
  Box(w, check, "Underline", {{0, -38}, {132, 8}}, style::kAccent);
  ui::Image& badge = Box(w, check, "Badge", {{60, 38}, {40, 40}}, style::kAccent);
  badge.sprite = "Circle";
  Box(w, badge.transform(), "Tick", {{0, 0}, {28, 28}}, style::kText).sprite = "Checkmark";
  check.gameObject().SetActive(false);
  return check.gameObject();
}

void BuildQuality(MenuBuild& b, Transform& p) {
  World& w = b.world;
  Transform& box = Element(w, p, "Quality", {{-520, -220}, {700, 240}}).transform();
  Label(w, box, "Heading", "GRAPHICS", {{0, 80}, {600, 60}}, 40, ui::TextAnchor::MiddleLeft, style::kDim);
  struct Level {
    const char* name;
    const char* label;
    Ref<GameObject> MenuGUI::*check;
  };
  const Level levels[] = {{"Low", "LOW", &MenuGUI::checkLow},
                          {"Medium", "MEDIUM", &MenuGUI::checkMed},
                          {"High", "HIGH", &MenuGUI::checkHigh},
                          {"Ultra", "ULTRA", &MenuGUI::checkUltra}};
  // Centres fall at -255, -85, 85 and 255, which keeps the row centred with 10 between buttons 160
  // wide.
  float x = -255;
  for (int i = 0; i < 4; ++i, x += 170) {
    ui::Button& button =
        MakeButton(w, box, levels[i].name, levels[i].label, {{x, -20}, {160, 90}}, style::kQuiet);
    // Levels are passed counting from 1, so LOW sends 1 and ULTRA sends 4; reordering the table
    // would change what each button selects.
    b.OnClick(button, "QualitySetting", Arg::Int(i + 1));
    GameObject& check = BuildQualityCheck(w, button.transform());
    b.draft.menuGUI.*(levels[i].check) = Ref<GameObject>(&check);
  }
}

// Fills the sensitivity slider and the three switches into the draft. These switches get no group,
// so each can be on or off regardless of the others.
void BuildSound(MenuBuild& b, Transform& p) {
  World& w = b.world;
  Transform& box = Element(w, p, "Sound", {{420, 150}, {760, 420}}).transform();
  Label(w, box, "Heading", "SENSITIVITY", {{0, 170}, {700, 60}}, 40, ui::TextAnchor::MiddleLeft, style::kDim);
  ui::Slider& sensitivity =
      Bar(w, box, "Sensitivity", {{0, 100}, {640, 30}}, kSensitivityMin, kSensitivityMax, true);
  b.draft.menuGUI.sensitivity = Ref<ui::Slider>(&sensitivity);
  ui::Slider* s = &sensitivity;
  // Deferred for the same reason as in WireToggle. The slider is captured as a pointer, since the
  // local reference is gone by the time the wire runs.
  b.Wire([s](MainMenu& m) { s->onValueChanged.AddPersistent(m, "EditSensitivity"); });
  struct Choice {
    const char* name;
    const char* label;
    const char* operation;
    Ref<ui::Toggle> MenuGUI::*field;
  };
  const Choice choices[] = {{"Audio", "Sound", "DisableAudioButton", &MenuGUI::audio},
                            {"Music", "Music", "DisableMusicButton", &MenuGUI::music},
                            {"Vibration", "Vibration", "DisableVibration", &MenuGUI::vibration}};
  float y = -10;
  for (const Choice& c : choices) {
    ui::Toggle& t = Switch(w, box, c.name, c.label, {{-300, y}, {70, 70}});
    // Shows the switch as on without raising onValueChanged, so building the panel does not count
    // as the player changing a setting.
    t.SetIsOnWithoutNotify(true);
    b.draft.menuGUI.*(c.field) = Ref<ui::Toggle>(&t);
    WireToggle(b, t, c.operation);
    y -= 100;
  }
}

// Erasing loses money, trucks and paint for good, so the settings' button only asks; YES erases.
GameObject& BuildEraseConfirm(MenuBuild& b) {
  // The cover is a child of the panels' root and not of the settings panel. It is made after that
  // panel, so it draws over it.
  World& w = b.world;
  ui::Image& cover = Cover(w, *b.panels, "EraseConfirm", Color(0, 0, 0, 0.7f));
  Transform& card = Box(w, cover.transform(), "Card", {{0, 0}, {860, 440}}, style::kCard, true).transform();
  Label(w, card, "Title", "ERASE SAVE?", {{0, 140}, {800, 80}}, 52, ui::TextAnchor::MiddleCenter,
        style::kGold)
      .fontStyle = ui::FontStyle::Bold;
  Label(w, card, "Message", "Money, trucks, paint and progress will be lost.", {{0, 50}, {800, 60}},
        style::kSmallSize);
  ui::Button& yes = MakeButton(w, card, "Yes", "YES", {{-170, -110}, {280, 100}}, style::kDanger);
  // Of the two buttons only this one reaches MainMenu; NO merely hides the cover.
  b.OnClick(yes, "EraseSave");
  ui::Button& no = MakeButton(w, card, "No", "NO", {{170, -110}, {280, 100}}, style::kQuiet);
  ObjectSwitch& close = no.gameObject().AddComponent<ObjectSwitch>();
  close.target = Ref<GameObject>(&cover.gameObject());
  no.onClick.AddPersistent(close, "Hide");
  NavigateFirst(no);  // Enter on a panel just opened keeps the save
  // The same button also answers Esc or B, so neither the confirm key on a fresh dialog nor the
  // back key can erase anything.
  NavigateBack(no);
  cover.gameObject().SetActive(false);
  return cover.gameObject();
}

}  // namespace

// Stores the panel in the draft, where BuildServices later looks for it to add the social and
// service rows, so this has to run first.
void BuildSettingsPanel(MenuBuild& b) {
  World& w = b.world;
  GameObject& panel = PanelRoot(w, *b.panels, "Settings", "SETTINGS", true);
  b.draft.menuPanels.Settings = Ref<GameObject>(&panel);
  Transform& p = panel.transform();
  // The title drops in as the panel opens; the controls stay put so a tap on one lands at once.
  Ubo_ButtonSlideAnimation drop;
  drop.slideFrom = Ubo_ButtonSlideAnimation::SlideFrom::Top;
  drop.actWhenEnabled = true;
  // Relies on PanelRoot having made a child called Title, since the result of Find is used
  // directly.
  p.Find("Title")->gameObject().AddComponent<Ubo_ButtonSlideAnimation>(drop);
  BuildControls(b, p);
  BuildQuality(b, p);
  BuildSound(b, p);
  ui::Button& erase = MakeButton(w, p, "EraseSave", "ERASE SAVE", {{420, -250}, {420, 100}}, style::kDanger);
  ObjectSwitch& ask = erase.gameObject().AddComponent<ObjectSwitch>();
  // Builds the dialog at this point and keeps its hidden cover as the target, so pressing the
  // erase button only brings up the question.
  ask.target = Ref<GameObject>(&BuildEraseConfirm(b));
  erase.onClick.AddPersistent(ask, "Show");
  ui::Button& back = MakeButton(w, p, "Back", "BACK", {{-790, 412}, {220, 76}}, style::kQuiet);
  NavigateBack(back);
  // Back carries two operations, wired in this order: the settings are marked inactive first, then
  // the main panel is chosen.
  b.OnClick(back, "SettingActive", Arg::Bool(false));
  b.OnClick(back, "CurrentPanel", Arg::Int(int(Panels::MainMenu)));
}

}  // namespace hh::content::menu
