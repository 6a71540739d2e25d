#pragma once
// The canvas walk shared by layout, raycasts and drawing: shown root canvases in hierarchy order, each
// walked depth first (an element before its children, earlier siblings before later ones), which is
// back-to-front draw order. Nothing is allocated; depth is the hierarchy's.
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace hh::ui::walk {

struct Node {
  Rect rect;           // local, canvas units
  Matrix4x4 toScreen;  // local to screen pixels
};

namespace detail {

template <class F>
void FindCanvases(GameObject& o, F& f) {
  if (!o.activeSelf()) return;
  if (Canvas* c = o.GetComponent<Canvas>()) {
    if (c->isActiveAndEnabled()) f(*c);
    return;  // canvases inside belong to this one, and a switched-off canvas hides them all
  }
  for (Transform* child : o.transform().children()) FindCanvases(child->gameObject(), f);
}

template <class F>
void Visit(GameObject& o, const Rect& parentRect, const Matrix4x4& parentToScreen, F& visit) {
  if (!o.activeSelf()) return;
  const RectTransform* rt = o.GetComponent<RectTransform>();
  const Rect r = rt ? rt->ResolveIn(parentRect) : Rect{};
  const Transform& t = o.transform();
  const Node node{r, parentToScreen * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale())};
  visit(o, node);
  const auto& children = t.children();
  for (size_t i = 0; i < children.size(); ++i) Visit(children[i]->gameObject(), r, node.toScreen, visit);
}

// The layout part of Visit alone: rects resolved parents first, no screen matrices.
inline void Lay(GameObject& o, const Rect& parentRect) {
  if (!o.activeSelf()) return;
  const RectTransform* rt = o.GetComponent<RectTransform>();
  const Rect r = rt ? rt->ResolveIn(parentRect) : Rect{};
  const auto& children = o.transform().children();
  for (size_t i = 0; i < children.size(); ++i) Lay(children[i]->gameObject(), r);
}

}  // namespace detail

// f(Canvas&) for every active, enabled root canvas, in hierarchy order. Only the scene's roots that
// hold a woken canvas are walked: a large world of props costs nothing here.
template <class F>
void ForEachCanvas(World& world, F&& f) {
  const auto& roots = world.activeScene().roots();
  const std::vector<Canvas*>& woken = Canvas::Woken(world);
  for (size_t i = 0; i < roots.size(); ++i) {
    bool holds = false;
    for (size_t k = 0; k < woken.size() && !holds; ++k)
      holds = &woken[k]->transform().root() == &roots[i]->transform();
    if (holds) detail::FindCanvases(*roots[i], f);
  }
}

// visit(GameObject&, const Node&) for the canvas and every active object under it, back to front.
template <class F>
void WalkCanvas(Canvas& canvas, F&& visit) {
  const Rect root = canvas.Apply();
  const Node node{root, canvas.transform().localToWorldMatrix()};
  GameObject& o = canvas.gameObject();
  visit(o, node);
  const auto& children = o.transform().children();
  for (size_t i = 0; i < children.size(); ++i)
    detail::Visit(children[i]->gameObject(), root, node.toScreen, visit);
}

// Brings every active element under the canvas up to date in the order WalkCanvas visits them,
// without the screen matrices a layout pass has no use for.
inline void LayOutCanvas(Canvas& canvas) {
  const Rect root = canvas.Apply();
  const auto& children = canvas.transform().children();
  for (size_t i = 0; i < children.size(); ++i) detail::Lay(children[i]->gameObject(), root);
}

}  // namespace hh::ui::walk
