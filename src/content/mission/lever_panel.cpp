/*
 * Lays out a titled panel and fills it with a centred row of upright sliders. BuildLeverPanel
 * sizes the box from the number of levers and has BuildMachineLever make each one, which in turn
 * leaves range, keys and release to SpringLever. The sliders hold the lever positions; the machine
 * is tied in through the release event, and the returned pointers let the caller reach each
 * slider.
 */
#include "content/mission/lever_panel.h"

#include <string>

#include "content/menu/menu_widgets.h"
#include "content/mission/driving_hud.h"
#include "platform/core/behaviour.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/key_bindings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace hh::content {

namespace {

namespace M = menu;
namespace S = menu::style;

constexpr float kLeverWidth = 64;
constexpr float kLeverHeight = 150;
constexpr float kPitch = 104;  // lever to lever
constexpr float kTitleHeight = 48;
constexpr float kMargin = 56;  // above and below the lever for its label and keys

// The first name of a key list ("V|Pad Up" shows "V").
std::string FirstKey(const char* keys) {
  // Without a '|', find gives npos and substr returns the whole list; `keys` must not be null.
  const std::string all = keys;
  return all.substr(0, all.find('|'));
}

}  // namespace

void SpringLever(ui::Slider& s, ui::Image& handle, const char* upKeys, const char* downKeys,
                 Behaviour& machine) {
  s.handleRect = Ref<ui::RectTransform>(handle.rectTransform());
  s.SetMinValue(-1);
  s.SetMaxValue(1);
  s.SetValue(0);
  // The method is looked up by name, so the machine's class has to offer one called exactly
  // ResetSliders.
  s.onPointerUp.AddPersistent(machine, "ResetSliders");
  ui::KeyHoldSlider& keys = s.gameObject().AddComponent<ui::KeyHoldSlider>();
  keys.upKeys = upKeys;
  keys.downKeys = downKeys;
}

ui::Slider& BuildMachineLever(World& world, Transform& panel, const LeverSpec& lever, Vector2 at,
                              float height, Behaviour& machine) {
  ui::RectTransform& r = M::Element(world, panel, lever.name, {at, {kLeverWidth, height}});
  ui::Image& back = r.gameObject().AddComponent<ui::Image>();
  back.color = S::kQuiet;
  ui::Slider& s = r.gameObject().AddComponent<ui::Slider>();
  s.direction = ui::SliderDirection::BottomToTop;
  s.targetGraphic = Ref<ui::Graphic>(&back);
  M::Box(world, r.transform(), "Centre", {{0, 0}, {kLeverWidth, 4}}, S::kDim);
  ui::Image& handle = M::Box(world, r.transform(), "Handle", {{0, 0}, {24, 40}}, S::kAccent);
  SpringLever(s, handle, lever.upKeys, lever.downKeys, machine);
  // At height 150 the label's centre is 97 above the lever's and the key cap's offset is 99 below,
  // both outside the slider but within kMargin's allowance.
  M::Label(world, r.transform(), "Label", lever.label, {{0, height / 2 + 22}, {kPitch, 36}},
           S::kSmallSize - 4);
  KeyCap(world, r.transform(), FirstKey(lever.upKeys) + " " + FirstKey(lever.downKeys), {0.5f, 0.5f},
         {0, -height / 2 - 24});
  return s;
}

Vector2 LeverPanelSize(int levers) {
  // Three levers give 3 * 104 + 40 = 352 wide and 48 + 150 + 112 = 310 high.
  return {kPitch * float(levers) + 40, kTitleHeight + kLeverHeight + 2 * kMargin};
}

LeverPanel BuildLeverPanel(World& world, Transform& parent, const char* name, const char* title,
                           std::span<const LeverSpec> levers, Behaviour& machine, Vector2 anchor,
                           Vector2 offset) {
  const Vector2 size = LeverPanelSize(int(levers.size()));
  ui::RectTransform& panel = M::Element(world, parent, name, {offset, size});
  panel.SetAnchors(anchor, anchor);
  M::Box(world, panel.transform(), "Backdrop", {{0, 0}, size}, S::kPanel, true);
  M::Label(world, panel.transform(), "Title", title,
           {{0, size.y / 2 - kTitleHeight / 2 - 4}, {size.x, kTitleHeight}}, S::kSmallSize)
      .fontStyle = ui::FontStyle::Bold;
  LeverPanel out;
  out.panel = &panel.gameObject();
  // Centres the row on the panel: three levers stand at -104, 0 and 104.
  const float first = -kPitch * float(levers.size() - 1) * 0.5f;
  // Lowers the row to -20 to leave room for the title: in a panel 310 high the labels end at 95
  // and the title starts at 103.
  const float y = -kTitleHeight * 0.5f + 4;
  for (size_t i = 0; i < levers.size(); ++i)
    out.levers.push_back(&BuildMachineLever(world, panel.transform(), levers[i],
                                            {first + kPitch * float(i), y}, kLeverHeight, machine));
  return out;
}

}  // namespace hh::content
