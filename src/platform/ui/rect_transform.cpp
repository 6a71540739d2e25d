/*
 * Turns anchors, pivot and size delta into a local rectangle around the pivot, and keeps the
 * Transform's local position in step with it. Queries for a rectangle, corners or a matrix first
 * resolve the chain of parents from the top down, so they see current values. The setters run in a
 * fixed order: catch up, change the value, resolve again. ResolveIn reads a move made through the
 * Transform back into anchored_, which works only while the layout values are still those the move
 * was made under.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen_math.h"

namespace hh::ui {

std::string ToString(const Rect& r) {
  // snprintf cuts the text at 95 characters, so huge values shorten it instead of overrunning the
  // buffer.
  char buf[96];
  std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", double(r.x), double(r.y),
                double(r.width), double(r.height));
  return buf;
}

HH_BIND(RectTransform) {
  // Writes go through the setters, so a bound property gets the same catch-up and resolve as a
  // call from code.
  b.property(
      "anchorMin", [](const RectTransform& r) { return r.anchorMin(); },
      [](RectTransform& r, Vector2 v) { r.SetAnchorMin(v); });
  b.property(
      "anchorMax", [](const RectTransform& r) { return r.anchorMax(); },
      [](RectTransform& r, Vector2 v) { r.SetAnchorMax(v); });
  b.property(
      "pivot", [](const RectTransform& r) { return r.pivot(); },
      [](RectTransform& r, Vector2 v) { r.SetPivot(v); });
  b.property(
      "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
  b.property(
      "sizeDelta", [](const RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
  b.readonly("rect", [](const RectTransform& r) { return r.rect(); });
  b.readonly("drawnSize", [](const RectTransform& r) { return r.drawnSize(); });
  b.readonly("screenRect", [](const RectTransform& r) { return r.ScreenRect(); });
  b.readonly("screenCenter", [](const RectTransform& r) { return r.ScreenCenter(); });
  b.method("StretchToParent", &RectTransform::StretchToParent);
}

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

// Example: parent rect (-200, -100, 400, 200), anchors (0, 0) to (1, 0), sizeDelta (-20, 30),
// centred pivot. Then lo is (-200, -100), hi (200, -100), size (380, 30) and reference (0, -100).
// An anchored_ of (0, 15) puts the local position at (0, -85), and the result is (-190, -15, 380,
// 30).
Rect RectTransform::ResolveIn(const Rect& parent) const {
  const Vector2 lo = parent.min() + Mul(parent.size(), anchorMin_);
  const Vector2 hi = parent.min() + Mul(parent.size(), anchorMax_);
  const Vector2 size = (hi - lo) + sizeDelta_;
  const Vector2 reference = lo + Mul(hi - lo, pivot_);
  Transform& t = transform();
  const Vector3 local = t.localPosition();
  // A position other than the last one written wins over anchored_. When only the parent changed
  // size, the two still match, so anchored_ holds and the element follows its new reference point.
  if (local.x != written_.x || local.y != written_.y) anchored_ = Vector2{local.x, local.y} - reference;
  const Vector2 want = reference + anchored_;
  if (local.x != want.x || local.y != want.y) t.SetLocalPosition({want.x, want.y, local.z});
  written_ = want;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The recursion ends at a root canvas or at a parent without a RectTransform. Such a parent counts
// as an empty rect, so the anchors have no effect and the size is sizeDelta_ alone.
Rect RectTransform::Resolve() const {
  if (const Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return c->Apply();
  const Transform* p = transform().parent();
  const RectTransform* parent = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
  return ResolveIn(parent ? parent->Resolve() : Rect{});
}

Vector2 RectTransform::anchoredPosition() const {
  Resolve();
  return anchored_;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  // The offset and sizeDelta_ stay as they are, so new anchors can move or resize the element:
  // under a parent 400 wide, taking anchorMin.x from 0.5 to 0 with anchorMax.x at 0.5 adds 200 to
  // the width.
  CatchUp();
  anchorMin_ = v;
  Resolve();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  CatchUp();
  anchorMax_ = v;
  Resolve();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  CatchUp();
  anchorMin_ = min;
  anchorMax_ = max;
  Resolve();
}
void RectTransform::SetPivot(Vector2 v) {
  CatchUp();
  pivot_ = v;
  Resolve();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Without this, a pending Transform move would be read back in the Resolve below and overwrite
  // v.
  CatchUp();
  anchored_ = v;
  Resolve();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  CatchUp();
  sizeDelta_ = v;
  Resolve();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Transform* p = transform().parent();
  const RectTransform* parent = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
  const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
  Vector2 d = sizeDelta_;
  if (axis == Axis::Horizontal) {
    // With a parent 400 wide and anchors 0.25 to 0.75, the anchors span 200, so a size of 300
    // needs a delta of 100.
    d.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    d.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(d);
}

void RectTransform::StretchToParent() {
  CatchUp();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchored_ = {0, 0};
  Resolve();
}

Rect RectTransform::rect() const {
  return Resolve();
}

Matrix4x4 RectTransform::LocalToScreenMatrix() const {
  // Resolving writes the local positions up the chain, so it must come before the world matrix is
  // read.
  Resolve();
  return transform().localToWorldMatrix();
}

void RectTransform::GetScreenCorners(Vector2 (&corners)[4]) const {
  const Rect r = Resolve();
  QuadCorners(transform().localToWorldMatrix(), r, corners);
}

Rect RectTransform::ScreenRect() const {
  Vector2 c[4];
  GetScreenCorners(c);
  // Starting from a real corner and comparing all four handles rotation and negative scale, where
  // bottom-left need not hold the minimum.
  Vector2 lo = c[0], hi = c[0];
  for (const Vector2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo, hi);
}

Vector2 RectTransform::ScreenCenter() const {
  const Rect r = Resolve();
  return ToScreen(transform().localToWorldMatrix(), r.center());
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                       Vector2& local) {
  return ScreenToLocal(rect.LocalToScreenMatrix(), screenPoint, local);
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
  Vector2 local;
  // The test is made in local space, so a rotated element is hit by its true shape, not by its
  // bounding box.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* r = object.GetComponent<RectTransform>()) return *r;
  return object.AddComponent<RectTransform>();
}

RectTransform& CreateUiObject(World& world, std::string name, Transform* parent) {
  return world.CreateObject(std::move(name), parent).AddComponent<RectTransform>();
}

}  // namespace hh::ui
