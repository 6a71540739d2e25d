/*
 * Fits a root canvas to the screen. ScaleFor turns a screen size into pixels per unit, size
 * divides the screen by that, and Apply writes the result to the transform and rectangle. Awake
 * and OnDestroy keep a per-world list of live canvases, which Woken hands out.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace hh::ui {

HH_BIND(Canvas) {
  b.enumeration("renderMode", &Canvas::renderMode, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}});
  b.field("sortingOrder", &Canvas::sortingOrder);
  b.enumeration("uiScaleMode", &Canvas::uiScaleMode,
                {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                 {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
  b.field("referenceResolution", &Canvas::referenceResolution);
  b.enumeration("screenMatchMode", &Canvas::screenMatchMode,
                {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                 {"Expand", ScreenMatchMode::Expand},
                 {"Shrink", ScreenMatchMode::Shrink}});
  b.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  b.field("scaleFactor", &Canvas::scaleFactor);
  b.readonly("scale", [](const Canvas& c) { return c.scale(); });
  b.readonly("size", [](const Canvas& c) { return c.size(); });
  b.readonly("screenSize", [](const Canvas& c) { return c.screenSize(); });
  b.readonly("isRootCanvas", [](const Canvas& c) { return c.isRootCanvas(); });
  b.readonly("isShown", [](const Canvas& c) { return c.isShown(); });
}

namespace {
struct WokenCanvases {
  std::vector<Canvas*> list;
};
}  // namespace

void Canvas::Awake() {
  RectTransform::Of(gameObject());
  world().Statics<WokenCanvases>().list.push_back(this);
}

void Canvas::OnDestroy() {
  std::erase(world().Statics<WokenCanvases>().list, this);
}

// This is the live list, not a copy: a canvas that wakes or is destroyed while a caller loops over
// it changes it underfoot.
const std::vector<Canvas*>& Canvas::Woken(const World& world) {
  return const_cast<World&>(world).Statics<WokenCanvases>().list;
}

float Canvas::ScaleFor(float w, float h) const {
  // The results of these two lines are above zero even for bad settings or an empty screen, which
  // size and Apply rely on when they divide by the scale.
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  const Vector2 ref = referenceResolution;
  if (w <= 0 || h <= 0 || ref.x <= 0 || ref.y <= 0) return 1;
  // With a 1920 x 1080 reference and a 960 x 1080 screen, rx = 0.5 and ry = 1. Expand takes 0.5
  // and gives 1920 x 2160 units, no smaller than the reference on either axis; Shrink takes 1 and
  // gives 960 x 1080, no larger on either.
  const float rx = w / ref.x, ry = h / ref.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(rx, ry);
    case ScreenMatchMode::Shrink:
      return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Averaging in log space treats halving and doubling alike: a screen twice as wide and half as high
  // keeps scale 1 at match 0.5.
  const float t = math::Clamp01(matchWidthOrHeight);
  // For rx = 0.5 and ry = 1 at match 0.5 the logs are -1 and 0, their middle is -0.5, and the
  // scale is about 0.707.
  return std::exp2(math::LerpUnclamped(std::log2(rx), std::log2(ry), t));
}

Vector2 Canvas::screenSize() const {
  const Application& app = world().app;
  return {float(std::max(0, app.screenWidth)), float(std::max(0, app.screenHeight))};
}

float Canvas::scale() const {
  const Vector2 s = screenSize();
  return ScaleFor(s.x, s.y);
}

Vector2 Canvas::size() const {
  return screenSize() / scale();
}

bool Canvas::isRootCanvas() const {
  // The search starts at the parent, so the canvas does not find itself, and it looks at the whole
  // chain, not just the direct parent.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

bool Canvas::isShown() const {
  return isActiveAndEnabled() && isRootCanvas();
}

Rect Canvas::Apply() const {
  const Vector2 screen = screenSize();
  const float s = ScaleFor(screen.x, screen.y);
  const Vector2 size = screen / s;
  Transform& t = transform();
  const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
  // Each write is made only on a difference, so a canvas that already fits leaves its transform
  // untouched.
  if (!(t.position() == centre)) t.SetPosition(centre);
  if (!(t.rotation() == Quaternion::identity())) t.SetRotation(Quaternion::identity());
  const Vector3 scale{s, s, 1};
  const Vector3 ls = t.localScale();
  if (ls.x != scale.x || ls.y != scale.y || ls.z != scale.z) t.SetLocalScale(scale);
  if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) {
    // The fields are set directly to describe the placement just made: anchored at the parent's
    // corner, pivot in the middle, sized in canvas units. The local position is read after
    // SetPosition, so anchored_ and written_ match the new place.
    rt->anchorMin_ = {0, 0};
    rt->anchorMax_ = {0, 0};
    rt->pivot_ = {0.5f, 0.5f};
    rt->sizeDelta_ = size;
    const Vector3 lp = t.localPosition();
    rt->anchored_ = {lp.x, lp.y};
    rt->written_ = {lp.x, lp.y};
  }
  // The rect is relative to the centred pivot: 1920 x 1080 units give x = -960, y = -540.
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Canvas& CreateCanvas(World& world, std::string name, int sortingOrder) {
  GameObject& o = world.CreateObject(std::move(name));
  // The rectangle goes on before the canvas, so it is already there when the canvas's Awake asks
  // for it.
  o.AddComponent<RectTransform>();
  Canvas& c = o.AddComponent<Canvas>();
  c.sortingOrder = sortingOrder;
  return c;
}

}  // namespace hh::ui
