#include "platform/ui/screen_items.h"

#include <algorithm>
#include <array>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/screen_math.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_walk.h"

namespace hh::ui {

HH_BIND(Badge) {}

namespace {

constexpr float kSlack = 1;  // pixels: a rect this close to the screen's size covers it

bool Live(const Component& c) {
  const auto* b = dynamic_cast<const Behaviour*>(&c);
  return !b || b->isActiveAndEnabled();
}

bool TakesPointers(const Component& c) {
  return dynamic_cast<const IPointerDownHandler*>(&c) || dynamic_cast<const IPointerClickHandler*>(&c) ||
         dynamic_cast<const IDragHandler*>(&c) || dynamic_cast<const ITouchControl*>(&c);
}

bool HasBadge(const GameObject& o) {
  for (const auto& c : o.components())
    if (dynamic_cast<const Badge*>(c.get()) && Live(*c)) return true;
  return false;
}

// 0: no graphic drawn, 1: drawn, 2: drawn and catching touches.
int GraphicKind(const GameObject& o) {
  int kind = 0;
  for (const auto& c : o.components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g || !g->isActiveAndEnabled()) continue;
    if (g->raycastTarget) return 2;
    if (g->drawColor().a > 0) kind = 1;
  }
  return kind;
}

Rect Bounds(const walk::Node& node) {
  Vector2 c[4];
  QuadCorners(node.toScreen, node.rect, c);
  Vector2 lo = c[0], hi = c[0];
  for (const Vector2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo, hi);
}

Rect Union(const Rect& a, const Rect& b) {
  return Rect::MinMax({std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin())},
                      {std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax())});
}

bool CoversScreen(const Rect& r, Vector2 screen) {
  return r.xMin() <= kSlack && r.yMin() <= kSlack && r.xMax() >= screen.x - kSlack &&
         r.yMax() >= screen.y - kSlack;
}

// The controls and badges whose subtree the walk is inside, innermost last. Deeper nesting than this
// is not grown further; nothing is allocated.
class OpenItems {
 public:
  void Enter(const Transform& t, int item) {
    if (count_ < open_.size()) open_[count_++] = {&t, item};
  }
  // Leaves the subtrees the object is not in.
  void Reach(const Transform& t) {
    while (count_ > 0 && !t.IsChildOf(*open_[count_ - 1].first)) --count_;
  }
  int innermost() const { return count_ > 0 ? open_[count_ - 1].second : -1; }
  // The nearest control among the open items, or -1.
  int control(const std::vector<ScreenItem>& items) const {
    for (size_t i = count_; i > 0; --i)
      if (items[size_t(open_[i - 1].second)].role == ScreenRole::Control) return open_[i - 1].second;
    return -1;
  }

 private:
  std::array<std::pair<const Transform*, int>, 32> open_{};
  size_t count_ = 0;
};

void CollectCanvas(Canvas& canvas, Vector2 screen, int& order, std::vector<ScreenItem>& out) {
  OpenItems open;
  walk::WalkCanvas(canvas, [&](GameObject& o, const walk::Node& node) {
    const Transform& t = o.transform();
    open.Reach(t);
    const int graphic = GraphicKind(o);
    const bool control = IsControl(o), badge = !control && HasBadge(o);
    if (!control && !badge && graphic == 0) return;
    const Rect r = Bounds(node);
    if (graphic == 2 && CoversScreen(r, screen)) {
      // A shade or a drag area over the whole screen: nothing under it gets a touch.
      out.push_back({&o, r, ScreenRole::Cover, nullptr, canvas.sortingOrder, order++});
      return;
    }
    if (control || badge) {
      const int owner = open.control(out);
      out.push_back({&o, r, control ? ScreenRole::Control : ScreenRole::Badge,
                     owner >= 0 && badge ? out[size_t(owner)].object : nullptr, canvas.sortingOrder,
                     order++});
      open.Enter(t, int(out.size()) - 1);
      return;
    }
    // Drawn inside a control or badge: part of it. A touch on it reaches the control too.
    if (const int inside = open.innermost(); inside >= 0) {
      out[size_t(inside)].rect = Union(out[size_t(inside)].rect, r);
      return;
    }
    if (graphic < 2) return;  // plain pictures and texts are no part of the layout
    out.push_back({&o, r, ScreenRole::Surface, nullptr, canvas.sortingOrder, order++});
  });
}

}  // namespace

bool IsControl(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (!Live(*c)) continue;
    if (const auto* s = dynamic_cast<const Selectable*>(c.get())) {
      if (s->IsInteractable()) return true;
      continue;  // a switched-off widget shows a value, it takes no finger
    }
    if (TakesPointers(*c)) return true;
  }
  return false;
}

void CollectScreenItems(World& world, std::vector<ScreenItem>& out) {
  out.clear();
  const Vector2 screen{float(std::max(0, world.app.screenWidth)), float(std::max(0, world.app.screenHeight))};
  int order = 0;
  walk::ForEachCanvas(world, [&](Canvas& canvas) { CollectCanvas(canvas, screen, order, out); });
  const auto before = [](const ScreenItem& a, const ScreenItem& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.order < b.order;
  };
  if (!std::is_sorted(out.begin(), out.end(), before)) std::sort(out.begin(), out.end(), before);
  const auto top =
      std::find_if(out.rbegin(), out.rend(), [](const ScreenItem& i) { return i.role == ScreenRole::Cover; });
  if (top != out.rend()) out.erase(out.begin(), std::prev(top.base()));
}

}  // namespace hh::ui
