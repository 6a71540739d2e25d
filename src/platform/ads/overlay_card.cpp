/*
 * Builds a full-screen card out of UI widgets: a canvas holds a shade, the shade holds the card,
 * and the card holds the title band, body, countdown and buttons. Only the canvas object and the
 * countdown text are remembered; ShowLeft rewrites that text and Tear destroys the canvas object.
 * Presses leave as a button index through the callback given to Build, so the caller decides what
 * they mean.
 */
#include "platform/ads/overlay_card.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/navigation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace hh::ads {

namespace {

constexpr Color kShade{0, 0, 0, 0.82f};
constexpr Color kCardFace{0.93f, 0.93f, 0.9f, 1};
constexpr Color kBand{0.2f, 0.45f, 0.85f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr Color kButtonFace{0.2f, 0.45f, 0.85f, 1};
constexpr Color kWhite{1, 1, 1, 1};

ui::RectTransform& Place(World& world, Transform& parent, std::string name, Vector2 at, Vector2 size) {
  ui::RectTransform& r = ui::CreateUiObject(world, std::move(name), &parent);
  r.SetAnchoredPosition(at);
  r.SetSizeDelta(size);
  return r;
}

ui::Text& Words(World& world, Transform& parent, std::string name, std::string text, Vector2 at, Vector2 size,
                int fontSize, Color color) {
  return ui::CreateLabel(world, parent, std::move(name), std::move(text), at, size, fontSize, color,
                         ui::TextAnchor::MiddleCenter);
}

ui::Button& Press(World& world, Transform& parent, std::string name, std::string label, Vector2 at,
                  Vector2 size) {
  ui::RectTransform& r = Place(world, parent, std::move(name), at, size);
  ui::Image& face = r.gameObject().AddComponent<ui::Image>();
  face.color = kButtonFace;
  ui::Button& b = r.gameObject().AddComponent<ui::Button>();
  b.targetGraphic = Ref<ui::Graphic>(&face);
  Words(world, r.transform(), "Label", std::move(label), {0, 0}, size, 36, kWhite).fontStyle =
      ui::FontStyle::Bold;
  return b;
}

}  // namespace

void OverlayCard::Build(World& world, const CardSpec& spec, std::function<void(size_t)> press) {
  ui::Canvas& canvas = ui::CreateCanvas(world, "AdOverlay", kSortingOrder);
  root_ = Ref<GameObject>(&canvas.gameObject());
  Transform& top = canvas.transform();

  ui::RectTransform& shadeRect = ui::CreateUiObject(world, "Shade", &top);
  shadeRect.StretchToParent();
  ui::Image& shade = shadeRect.gameObject().AddComponent<ui::Image>();
  shade.color = kShade;
  shade.raycastTarget = true;  // the game under the card gets no pointer
  // With no buttons, index 0 would name nothing, so the shade then takes the pointer without
  // reporting a press. The listeners hold their own copies of press because they outlive this
  // call.
  if (spec.tapAnywhere && !spec.buttons.empty()) {
    ui::Button& tap = shadeRect.gameObject().AddComponent<ui::Button>();
    tap.onClick.AddListener([press] { press(0); });
  }

  Transform& card = Place(world, shadeRect.transform(), "Card", {0, 0}, {1000, 560}).transform();
  ui::Image& face = card.gameObject().AddComponent<ui::Image>();
  face.color = kCardFace;
  // The face does not take the pointer itself, which leaves a tap on it to the shade behind.
  face.raycastTarget = false;
  Transform& band = Place(world, card, "Band", {0, 220}, {1000, 120}).transform();
  band.gameObject().AddComponent<ui::Image>().color = kBand;
  Words(world, band, "Title", spec.title, {0, 0}, {960, 110}, 60, kWhite).fontStyle = ui::FontStyle::Bold;
  Words(world, card, "Body", spec.body, {0, 60}, {940, 160}, 34, kInk);
  countdown_ = Ref<ui::Text>(&Words(world, card, "Countdown", "", {0, -60}, {940, 60}, 30, kInk));
  // ShowLeft never computes a negative second, so -1 forces the first write even if an earlier
  // card ended on the same number.
  shownSecond_ = -1;
  ShowLeft(spec);

  const float step = 420;
  // Centres the row: two buttons sit at -210 and 210, which leaves 40 between their 380-wide
  // faces, and a single one sits at 0. With none the loop does not run and x goes unused.
  float x = -step * float(spec.buttons.size() - 1) / 2;
  for (size_t i = 0; i < spec.buttons.size(); ++i, x += step) {
    ui::Button& b =
        Press(world, card, "Button" + std::to_string(i), spec.buttons[i].label, {x, -190}, {380, 110});
    b.onClick.AddListener([press, i] { press(i); });
    b.gameObject().AddComponent<ui::Navigable>().back = spec.buttons[i].back;
  }
}

// Clearing the references makes built() false, so the card can be built again; a root that is
// already gone is skipped.
void OverlayCard::Tear(World& world) {
  if (GameObject* root = root_.get()) world.Destroy(*root);
  root_.reset();
  countdown_.reset();
}

void OverlayCard::ShowLeft(const CardSpec& spec) {
  ui::Text* text = countdown_.get();
  if (!text || spec.seconds <= 0) return;
  // Rounds up, so 4.2 seconds left reads 5, and 0 appears only once the time is used up.
  const int second = int(std::ceil(std::max(0.0f, spec.left)));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  text->text = spec.countdown + " " + std::to_string(second) + " s";
}

}  // namespace hh::ads
