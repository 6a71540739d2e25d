/*
 * Builds the demo scenes' widgets from plain UI objects. Each maker creates a placed element under
 * the given parent, adds its visuals and control, and returns the component that callers bind to.
 * Controls get a coloured panel on their own object, and their inner parts are children stretched
 * over it. Those children ignore pointers, so that input reaches the control. The makers set no
 * values and add no listeners; that is left to the caller.
 */
#include "content/demo_widgets.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace hh::content {

namespace {

// The name is moved into the new object, so callers give up theirs. Position and size come
// straight from the place, and the anchors stay as CreateUiObject leaves them.
ui::RectTransform& Element(World& world, Transform& parent, std::string name, Place place) {
  ui::RectTransform& r = ui::CreateUiObject(world, std::move(name), &parent);
  r.SetAnchoredPosition(place.at);
  r.SetSizeDelta(place.size);
  return r;
}

// Returns the image so that a caller can go on to change it, as the slider and toggle do to turn
// off its pointer hits.
ui::Image& Panel(ui::RectTransform& r, Color color) {
  ui::Image& image = r.gameObject().AddComponent<ui::Image>();
  image.color = color;
  return image;
}

// A label covering its parent that lets pointers through to the widget below it.
ui::Text& InnerLabel(World& world, Transform& parent, std::string text) {
  ui::RectTransform& r = ui::CreateUiObject(world, "Label", &parent);
  r.StretchToParent();
  ui::Text& t = r.gameObject().AddComponent<ui::Text>();
  t.text = std::move(text);
  t.raycastTarget = false;
  t.alignment = ui::TextAnchor::MiddleCenter;
  return t;
}

}  // namespace

// Captions never take pointer input, so one that overlaps a control does not block it.
ui::Text& MakeLabel(World& world, Transform& parent, std::string name, std::string text, Place place) {
  ui::Text& t = Element(world, parent, std::move(name), place).gameObject().AddComponent<ui::Text>();
  t.text = std::move(text);
  t.raycastTarget = false;
  return t;
}

ui::Button& MakeButton(World& world, Transform& parent, std::string name, std::string label, Place place) {
  ui::RectTransform& r = Element(world, parent, std::move(name), place);
  // The panel goes on the button's own object, which gives the button an area to be hit, since its
  // label lets pointers through.
  Panel(r, Color{0.2f, 0.45f, 0.8f, 1});
  ui::Button& b = r.gameObject().AddComponent<ui::Button>();
  InnerLabel(world, r.transform(), std::move(label));
  return b;
}

ui::Slider& MakeSlider(World& world, Transform& parent, std::string name, Place place) {
  ui::RectTransform& r = Element(world, parent, std::move(name), place);
  Panel(r, Color{0.3f, 0.3f, 0.3f, 1});
  ui::RectTransform& fill = ui::CreateUiObject(world, "Fill", &r.transform());
  fill.StretchToParent();
  // The fill starts out covering the whole slider, so it would catch the pointer in place of the
  // panel if it stayed a target.
  Panel(fill, Color{0.9f, 0.6f, 0.1f, 1}).raycastTarget = false;
  ui::Slider& s = r.gameObject().AddComponent<ui::Slider>();
  // The slider needs this ref to know which rect shows its value; without it the bar would not
  // follow.
  s.fillRect = Ref<ui::RectTransform>(&fill);
  return s;
}

ui::Toggle& MakeToggle(World& world, Transform& parent, std::string name, Place place) {
  ui::RectTransform& r = Element(world, parent, std::move(name), place);
  Panel(r, Color{0.3f, 0.3f, 0.3f, 1});
  ui::RectTransform& check = ui::CreateUiObject(world, "Checkmark", &r.transform());
  check.StretchToParent();
  ui::Image& mark = Panel(check, Color{0.2f, 0.8f, 0.3f, 1});
  mark.raycastTarget = false;
  ui::Toggle& t = r.gameObject().AddComponent<ui::Toggle>();
  // The toggle shows its state through this graphic, so it must be the check mark and not the
  // background panel, which stays visible in both states.
  t.graphic = Ref<ui::Graphic>(&mark);
  return t;
}

ui::InputField& MakeInputField(World& world, Transform& parent, std::string name, Place place) {
  ui::RectTransform& r = Element(world, parent, std::move(name), place);
  Panel(r, Color::white());
  ui::InputField& f = r.gameObject().AddComponent<ui::InputField>();
  // Starts empty and is drawn in black to be readable on the white panel. The field writes what is
  // typed into this text, so the ref below must be set.
  ui::Text& shown = InnerLabel(world, r.transform(), "");
  shown.color = Color::black();
  f.textComponent = Ref<ui::Text>(&shown);
  return f;
}

}  // namespace hh::content
