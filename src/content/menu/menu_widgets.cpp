/*
 * Builds the menu's widgets from plain UI objects. Element makes a named, placed child, and the
 * other builders put images, texts and controls on such children, often by calling one another: a
 * button is an element with an image, plus a Label for its caption. A builder returns the part its
 * caller goes on to wire up, and no state is kept here between calls. NavigateFirst and
 * NavigateBack are applied afterwards, to a widget that already exists.
 */
#include "content/menu/menu_widgets.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/navigation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace hh::content::menu {

// No anchors are set here, so place.at counts from the anchor a new UI object starts with.
ui::RectTransform& Element(World& world, Transform& parent, std::string name, Place place) {
  ui::RectTransform& r = ui::CreateUiObject(world, std::move(name), &parent);
  r.SetAnchoredPosition(place.at);
  r.SetSizeDelta(place.size);
  return r;
}

ui::Image& Box(World& world, Transform& parent, std::string name, Place place, Color color, bool blocks) {
  ui::Image& image = Element(world, parent, std::move(name), place).gameObject().AddComponent<ui::Image>();
  image.color = color;
  image.raycastTarget = blocks;
  return image;
}

// Takes no Place because stretching ties it to the parent's size. raycastTarget stays at the
// component's default, and catching pointers depends on that.
ui::Image& Cover(World& world, Transform& parent, std::string name, Color color) {
  ui::RectTransform& r = ui::CreateUiObject(world, std::move(name), &parent);
  r.StretchToParent();
  ui::Image& image = r.gameObject().AddComponent<ui::Image>();
  image.color = color;
  return image;
}

ui::Text& Label(World& world, Transform& parent, std::string name, std::string text, Place place, int size,
                ui::TextAnchor align, Color color) {
  ui::Text& t = Element(world, parent, std::move(name), place).gameObject().AddComponent<ui::Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.alignment = align;
  t.color = color;
  // Text lets pointers through to the graphic beneath it, such as a button's face.
  t.raycastTarget = false;
  return t;
}

ui::Button& MakeButton(World& world, Transform& parent, std::string name, std::string label, Place place,
                       Color color) {
  ui::RectTransform& r = Element(world, parent, std::move(name), place);
  ui::Image& face = r.gameObject().AddComponent<ui::Image>();
  face.color = color;
  ui::Button& b = r.gameObject().AddComponent<ui::Button>();
  b.targetGraphic = Ref<ui::Graphic>(&face);
  // An empty label creates no "Label" child at all, so code that looks for one must allow for its
  // absence.
  if (!label.empty()) {
    ui::Text& t =
        Label(world, r.transform(), "Label", std::move(label), {{0, 0}, place.size}, style::kBodySize);
    t.fontStyle = ui::FontStyle::Bold;
  }
  return b;
}

ui::Slider& Bar(World& world, Transform& parent, std::string name, Place place, float min, float max,
                bool interactable) {
  ui::RectTransform& r = Element(world, parent, std::move(name), place);
  ui::Image& back = r.gameObject().AddComponent<ui::Image>();
  back.color = style::kQuiet;
  // A display bar lets pointers through; an interactable one needs its background to catch them.
  back.raycastTarget = interactable;
  ui::RectTransform& fill = ui::CreateUiObject(world, "Fill", &r.transform());
  fill.StretchToParent();
  ui::Image& fillImage = fill.gameObject().AddComponent<ui::Image>();
  fillImage.color = style::kAccent;
  fillImage.raycastTarget = false;
  ui::Slider& s = r.gameObject().AddComponent<ui::Slider>();
  s.fillRect = Ref<ui::RectTransform>(&fill);
  s.targetGraphic = Ref<ui::Graphic>(&back);
  s.interactable = interactable;
  if (interactable) {
    // The handle is a square 1.4 times the bar's height: on a bar 30 high it is 42, standing out 6
    // above and below. Display bars get none.
    ui::Image& handle = Box(world, r.transform(), "Handle",
                            {{0, 0}, {place.size.y * 1.4f, place.size.y * 1.4f}}, style::kText);
    s.handleRect = Ref<ui::RectTransform>(handle.rectTransform());
  }
  s.SetMinValue(min);
  s.SetMaxValue(max);
  return s;
}

ui::Toggle& Switch(World& world, Transform& parent, std::string name, std::string label, Place place,
                   ui::ToggleGroup* group) {
  ui::RectTransform& r = Element(world, parent, std::move(name), place);
  ui::Image& box = r.gameObject().AddComponent<ui::Image>();
  box.color = style::kQuiet;
  const float side = place.size.y * 0.6f;
  ui::Image& mark = Box(world, r.transform(), "Checkmark", {{0, 0}, {side, side}}, style::kAccent);
  ui::Toggle& t = r.gameObject().AddComponent<ui::Toggle>();
  t.targetGraphic = Ref<ui::Graphic>(&box);
  t.graphic = Ref<ui::Graphic>(&mark);
  if (group) t.group = Ref<ui::ToggleGroup>(group);
  const float width = 420;
  // The label's centre is half the box, a gap of 20 and half the label's width to the right. For a
  // box 60 wide that is 30 + 20 + 210 = 260, so the text starts at 50, clear of the box's edge at
  // 30.
  Label(world, r.transform(), "Label", std::move(label),
        {{place.size.x * 0.5f + 20 + width * 0.5f, 0}, {width, place.size.y}}, style::kBodySize,
        ui::TextAnchor::MiddleLeft);
  return t;
}

ui::Image& Ring(World& world, Transform& parent, std::string name, Place place, Color color, Color behind,
                float thickness) {
  // Made before the pie so that it lies underneath, and before `name` is moved from on the next
  // line.
  Box(world, parent, name + "Track", place, style::kQuiet).sprite = "Circle";
  ui::Image& ring = Box(world, parent, std::move(name), place, color);
  ring.sprite = "Circle";
  ring.type = ui::ImageType::Filled;
  ring.fillMethod = ui::FillMethod::Radial360;
  ring.fillOrigin = 2;
  ring.SetFillAmount(0);
  // The thickness comes off both sides: a ring of 120 with thickness 18 gets a hole of 84.
  // Thickness must stay below half the size, or the hole's size drops to zero or less.
  const Vector2 inner = place.size - Vector2{2 * thickness, 2 * thickness};
  Box(world, ring.transform(), "Hole", {{0, 0}, inner}, behind).sprite = "Circle";
  return ring;
}

namespace {
// Reuses an existing Navigable, so a widget marked both first and back carries one component with
// both flags.
ui::Navigable& NavigableOf(Component& widget) {
  GameObject& o = widget.gameObject();
  if (ui::Navigable* n = o.GetComponent<ui::Navigable>()) return *n;
  return o.AddComponent<ui::Navigable>();
}
}  // namespace

void NavigateFirst(Component& widget) {
  NavigableOf(widget).first = true;
}

void NavigateBack(Component& widget) {
  NavigableOf(widget).back = true;
}

// Around the parent's centre the panel spans -520 to 420 in height, which leaves 120 units free at
// the top of a 1080 canvas and 20 at the bottom. An empty title returns early without a "Title"
// child.
GameObject& PanelRoot(World& world, Transform& parent, std::string name, std::string title, bool backdrop) {
  ui::RectTransform& r = Element(world, parent, std::move(name), {{0, -50}, {1860, 940}});
  ui::Image& back = r.gameObject().AddComponent<ui::Image>();
  back.color = backdrop ? style::kPanel : Color::clear();
  back.raycastTarget = false;
  if (title.empty()) return r.gameObject();
  ui::Text& t =
      Label(world, r.transform(), "Title", std::move(title), {{0, 410}, {1200, 90}}, style::kTitleSize);
  t.fontStyle = ui::FontStyle::Bold;
  return r.gameObject();
}

}  // namespace hh::content::menu
