/*
 * Gathers the items on screen and turns layout faults into lines of text. Controls and badges are
 * first tested against the screen's edges, then each pair of items is compared once, with their
 * roles deciding which fault applies. The pair test relies on the collected order, in which later
 * items are drawn over earlier ones.
 */
#include "platform/ui/layout_check.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/screen_items.h"

namespace hh::ui {

namespace {

constexpr float kSlack = 1;  // pixels two rects may share, or reach past the screen, without a fault

bool Overlap(const Rect& a, const Rect& b) {
  // The shared span must exceed the slack on both axes: x spans 0..100 and 99..200 share 1 pixel,
  // which is no overlap, while 98..200 shares 2.
  return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > kSlack &&
         std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > kSlack;
}

bool OnScreen(const Rect& r, float width, float height) {
  return r.xMin() >= -kSlack && r.yMin() >= -kSlack && r.xMax() <= width + kSlack &&
         r.yMax() <= height + kSlack;
}

// One inside the other's subtree: a control and its own parts, a badge in the control it labels.
bool Nested(const GameObject& a, const GameObject& b) {
  return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

class Faults {
 public:
  explicit Faults(World& world) : world_(world) {}
  // A fault with a second object needs join as well, because it is built into a string whenever b
  // is set.
  void Add(const char* what, const GameObject& a, const char* join = nullptr, const GameObject* b = nullptr) {
    std::string line = std::string(what) + ": " + world_.PathOf(a);
    if (b) line += std::string(join) + world_.PathOf(*b);
    lines_.push_back(std::move(line));
  }
  // Moves the lines out, so call it once, after the last Add.
  std::vector<std::string> take() { return std::move(lines_); }

 private:
  World& world_;
  std::vector<std::string> lines_;
};

// Expects a to come before b in the item list. Combinations not named below, such as a surface
// drawn before a control, report nothing.
void CheckPair(const ScreenItem& a, const ScreenItem& b, Faults& faults) {
  if (!Overlap(a.rect, b.rect) || Nested(*a.object, *b.object)) return;
  using R = ScreenRole;
  if (a.role == R::Control && b.role == R::Control) {
    faults.Add("overlap", *a.object, " and ", b.object);
  } else if (a.role == R::Badge && b.role == R::Badge) {
    faults.Add("badges overlap", *a.object, " and ", b.object);
  } else if ((a.role == R::Badge && b.role == R::Control) || (a.role == R::Control && b.role == R::Badge)) {
    const ScreenItem& badge = a.role == R::Badge ? a : b;
    const ScreenItem& control = a.role == R::Badge ? b : a;
    // A badge may lie on the control that owns it even when neither is nested in the other.
    if (badge.owner != control.object)
      faults.Add("badge covers a control", *badge.object, " over ", control.object);
  } else if (a.role == R::Control && b.role == R::Surface) {
    // b is drawn later: it lies over the control.
    faults.Add("surface covers a control", *b.object, " over ", a.object);
  }
}

}  // namespace

std::vector<std::string> CheckLayout(World& world) {
  std::vector<ScreenItem> items;
  CollectScreenItems(world, items);
  const float width = float(world.app.screenWidth), height = float(world.app.screenHeight);
  Faults faults(world);
  for (const ScreenItem& i : items)
    if ((i.role == ScreenRole::Control || i.role == ScreenRole::Badge) && !OnScreen(i.rect, width, height))
      faults.Add("leaves the screen", *i.object);
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j) CheckPair(items[i], items[j], faults);
  return faults.take();
}

}  // namespace hh::ui
