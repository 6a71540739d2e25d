/*
 * Builds the toast as a canvas of its own and takes it down when its time is over. Text and
 * remaining time live apart from the scene objects, so Forget can drop the objects at a scene
 * change and Rebuild can make them again with the time that is left.
 */
#include "platform/push/notification_toast.h"

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace hh::push {

namespace {

constexpr Color kFace{0.11f, 0.13f, 0.17f, 0.96f};
constexpr Color kMark{0.98f, 0.62f, 0.12f, 1};
constexpr Color kTitle{1, 1, 1, 1};
constexpr Color kBody{0.82f, 0.85f, 0.9f, 1};

ui::Text& Line(World& world, Transform& parent, std::string name, std::string text, Vector2 at, Vector2 size,
               int fontSize, Color color) {
  return ui::CreateLabel(world, parent, std::move(name), std::move(text), at, size, fontSize, color,
                         ui::TextAnchor::MiddleLeft);
}

}  // namespace

void NotificationToast::Show(World& world, std::string title, std::string body, float seconds) {
  // With no duration nothing happens at all: a toast already showing keeps its text and time.
  if (seconds <= 0) return;
  // Only one toast exists at a time; a new one replaces the old at once, with its full duration.
  Tear(world);
  title_ = std::move(title);
  body_ = std::move(body);
  left_ = seconds;
  Build(world);
}

void NotificationToast::Advance(World& world, float dt) {
  if (left_ <= 0) return;
  left_ -= dt;
  if (left_ <= 0) Tear(world);
}

void NotificationToast::Forget() {
  // left_ and the texts stay, since Rebuild decides by them.
  root_.reset();
}

void NotificationToast::Rebuild(World& world) {
  if (left_ > 0 && !root_) Build(world);
}

void NotificationToast::Build(World& world) {
  ui::Canvas& canvas = ui::CreateCanvas(world, "PushToast", kSortingOrder);
  root_ = Ref<GameObject>(&canvas.gameObject());
  ui::RectTransform& strip = ui::CreateUiObject(world, "Toast", &canvas.transform());
  strip.SetAnchors({0.5f, 1}, {0.5f, 1});
  strip.SetPivot({0.5f, 1});
  strip.SetAnchoredPosition({0, -36});
  strip.SetSizeDelta({1120, 170});
  ui::Image& face = strip.gameObject().AddComponent<ui::Image>();
  face.color = kFace;
  // Off for both images, so the strip does not take pointer input from what lies under it.
  face.raycastTarget = false;
  ui::RectTransform& mark = ui::CreateUiObject(world, "Mark", &strip.transform());
  mark.SetAnchoredPosition({-545, 0});
  mark.SetSizeDelta({14, 140});
  ui::Image& bar = mark.gameObject().AddComponent<ui::Image>();
  bar.color = kMark;
  bar.raycastTarget = false;
  Line(world, strip.transform(), "Title", title_, {20, 36}, {1020, 56}, 40, kTitle).fontStyle =
      ui::FontStyle::Bold;
  Line(world, strip.transform(), "Body", body_, {20, -30}, {1020, 70}, 32, kBody);
}

void NotificationToast::Tear(World& world) {
  // The object may be gone already, so the reference is asked first and cleared in either case.
  if (GameObject* root = root_.get()) world.Destroy(*root);
  root_.reset();
}

}  // namespace hh::push
