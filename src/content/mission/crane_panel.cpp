#include "content/mission/crane_panel.h"

#include <string>

#include "content/menu/menu_widgets.h"
#include "content/mission/driving_hud.h"
#include "content/mission/lever_panel.h"
#include "driving/crane_control.h"
#include "driving/grab_hold.h"
#include "driving/grab_lamp.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_bindings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace hh::content {

namespace {

namespace M = menu;
namespace S = menu::style;

// Panel space: centre origin, canvas units. The panel's centre sits 65 left of the screen's middle,
// which keeps it clear of the steering (480 from the left edge) and of the gear lever's notches
// (610 from the right edge) on a 4:3 screen, the narrowest it meets.
constexpr Vector2 kPanelSize{560, kCranePanelTop - kCranePanelBottom};
constexpr Vector2 kPanelAt{-65, (kCranePanelTop + kCranePanelBottom) / 2};
constexpr float kTitleY = 124;
constexpr Vector2 kUprightSize{52, 150};
constexpr float kUprightY = -5;
constexpr Vector2 kSidewaysSize{180, 50};
constexpr float kButtonX = 195;
constexpr float kButtonWidth = 150;

struct Lever {
  const char* name;
  const char* label;
  const char* upKeys;    // towards +1
  const char* downKeys;  // towards -1
  Ref<ui::Slider> CraneControl::*field;
  ui::SliderDirection direction;  // the handle goes the way its joint goes
  Vector2 at;
};

// Boom: +1 lowers it, so its handle moves down for K. Jib: +1 raises it. Slew and rotator: +1 turns
// clockwise seen from above, the handle to the right.
const Lever kUprights[] = {
    {"FirstArm",
     "BOOM",
     "K",
     "I",
     &CraneControl::ilKolSlider,
     ui::SliderDirection::TopToBottom,
     {-232, kUprightY}},
    {"SecondArm",
     "JIB",
     "T",
     "G",
     &CraneControl::ikinciKolSlider,
     ui::SliderDirection::BottomToTop,
     {-152, kUprightY}},
};
const Lever kSideways[] = {
    {"Base", "SLEW", "L", "J", &CraneControl::basePlatformSlider, ui::SliderDirection::LeftToRight, {-5, 45}},
    {"Rotator",
     "TURN",
     "O",
     "U",
     &CraneControl::kancaRotateKolSlider,
     ui::SliderDirection::LeftToRight,
     {-5, -75}},
};

struct PanelButton {
  const char* name;
  const char* label;
  const char* keys;
  const char* operation;
  float y;
  float height;
};

// The first is the grab, which wears the lamp.
const PanelButton kButtons[] = {
    {"Grab", "GRAB", "N", "closeKanca", 55, 96},
    {"Legs", "LEGS", "B", "OpenAyak", -35, 60},
    {"Reset", "RESET", "Y", "ResetAllAyak", -105, 60},  // R is getting out and in
};

// A lever springs back to 0 when let go: the crane resets all of its levers on any release.
ui::Slider& LeverSlider(World& world, Transform& panel, const Lever& lever, Vector2 size,
                        CraneControl& crane) {
  ui::RectTransform& r = M::Element(world, panel, lever.name, {lever.at, size});
  ui::Image& back = r.gameObject().AddComponent<ui::Image>();
  back.color = S::kQuiet;
  ui::Slider& s = r.gameObject().AddComponent<ui::Slider>();
  s.direction = lever.direction;
  s.targetGraphic = Ref<ui::Graphic>(&back);
  const bool upright = size.y > size.x;
  M::Box(world, r.transform(), "Centre", {{0, 0}, upright ? Vector2{size.x, 4} : Vector2{4, size.y}},
         S::kDim);
  // Across the lever the handle stretches over it, plus this much.
  ui::Image& handle =
      M::Box(world, r.transform(), "Handle", {{0, 0}, upright ? Vector2{4, 34} : Vector2{34, 4}}, S::kAccent);
  SpringLever(s, handle, lever.upKeys, lever.downKeys, crane);
  crane.*lever.field = Ref<ui::Slider>(&s);
  return s;
}

// Upright: the name above, the up and down keys under it ("I K": I raises the boom).
void BuildUpright(World& world, Transform& panel, const Lever& lever, CraneControl& crane) {
  LeverSlider(world, panel, lever, kUprightSize, crane);
  const Vector2 at = lever.at;
  M::Label(world, panel, std::string(lever.name) + "Label", lever.label,
           {{at.x, at.y + kUprightSize.y / 2 + 18}, {80, 30}}, S::kSmallSize);
  const bool upIsPlus = lever.direction == ui::SliderDirection::BottomToTop;
  const std::string keys = std::string(upIsPlus ? lever.upKeys : lever.downKeys) + " " +
                           (upIsPlus ? lever.downKeys : lever.upKeys);
  KeyCap(world, panel, keys, {0.5f, 0.5f}, {at.x, at.y - kUprightSize.y / 2 - 24});
}

// Sideways: the name above, its left key before it and its right key after it.
void BuildSideways(World& world, Transform& panel, const Lever& lever, CraneControl& crane) {
  LeverSlider(world, panel, lever, kSidewaysSize, crane);
  const Vector2 at = lever.at;
  const float labelY = at.y + kSidewaysSize.y / 2 + 23;  // the caps clear of the handle
  M::Label(world, panel, std::string(lever.name) + "Label", lever.label, {{at.x, labelY}, {100, 30}},
           S::kSmallSize);
  KeyCap(world, panel, lever.downKeys, {0.5f, 0.5f}, {at.x - kSidewaysSize.x / 2 + 19, labelY});
  KeyCap(world, panel, lever.upKeys, {0.5f, 0.5f}, {at.x + kSidewaysSize.x / 2 - 19, labelY});
}

// The caption sits left of the key cap, which keeps inside the button's right end so it never lies
// over a neighbour. The grab's caption moves up for its lamp's word (shut, open, holding).
void BuildButton(World& world, Transform& panel, const PanelButton& b, CraneControl& crane, GrabHold* lamp) {
  ui::Button& button =
      M::MakeButton(world, panel, b.name, "", {{kButtonX, b.y}, {kButtonWidth, b.height}}, S::kQuiet);
  constexpr float kTextX = -18, kTextWidth = 110;
  M::Label(world, button.transform(), "Label", b.label, {{kTextX, lamp ? 16.0f : 0.0f}, {kTextWidth, 40}},
           S::kBodySize)
      .fontStyle = ui::FontStyle::Bold;
  button.onClick.AddPersistent(crane, b.operation);
  button.gameObject().AddComponent<ui::KeyButton>().keys = b.keys;
  KeyCap(world, button.transform(), b.keys, lamp ? Vector2{1, 1} : Vector2{1, 0.5f},
         {-25, lamp ? -25.0f : 0.0f});
  if (!lamp) return;
  GrabLamp& l = button.gameObject().AddComponent<GrabLamp>();
  l.grab = Ref<GrabHold>(lamp);
  l.face = Ref<ui::Image>(button.gameObject().GetComponent<ui::Image>());
  l.label = Ref<ui::Text>(
      &M::Label(world, button.transform(), "State", "", {{kTextX, -24}, {kTextWidth, 30}}, S::kSmallSize));
}

}  // namespace

GameObject& BuildCranePanel(World& world, const DrivingHud& hud, CraneControl& crane, GrabHold& grab) {
  ui::RectTransform& panel =
      M::Element(world, hud.controlPanel->transform(), "MachinePanel", {kPanelAt, kPanelSize});
  panel.SetAnchors({0.5f, 0}, {0.5f, 0});
  M::Box(world, panel.transform(), "Backdrop", {{0, 0}, kPanelSize}, S::kPanel, true);
  M::Label(world, panel.transform(), "Title", "LOG CRANE   C: CRANE VIEW", {{-40, kTitleY}, {460, 30}}, 22,
           ui::TextAnchor::MiddleLeft, S::kDim);
  for (const Lever& lever : kUprights) BuildUpright(world, panel.transform(), lever, crane);
  for (const Lever& lever : kSideways) BuildSideways(world, panel.transform(), lever, crane);
  for (const PanelButton& b : kButtons)
    BuildButton(world, panel.transform(), b, crane, b.operation == kButtons[0].operation ? &grab : nullptr);
  return panel.gameObject();
}

}  // namespace hh::content
