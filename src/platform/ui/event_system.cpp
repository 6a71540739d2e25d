/*
 * Turns the frame's touches into pointer events. OnInput refreshes the layout, drops finished
 * pointers and hands each touch to ProcessTouch, which runs Press, Move and Release as needed.
 * Those find the object under the finger with RaycastUi, climb to the nearest handler and call it
 * through the templates below. A pointer's record carries the pressed, dragged and hovered objects
 * from one step to the next, while the selected object is shared by all pointers.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen_math.h"
#include "platform/ui/ui_walk.h"

namespace hh::ui {

namespace {

// Handlers hear events only while their behaviour runs.
bool Receives(Component& c) {
  if (auto* b = hh::detail::ComponentAs<Behaviour>(&c)) return b->isActiveAndEnabled();
  // A component that is not a Behaviour has no enabled state to ask, so its object's activity
  // decides.
  return c.gameObject().activeInHierarchy();
}

template <class H>
bool Handles(const GameObject& o) {
  for (const auto& c : o.components())
    if (hh::detail::ComponentAs<H>(c.get()) && Receives(*c)) return true;
  return false;
}

// Every receiving handler of H on the object; index loop because a handler may add components.
template <class H, class F>
bool Execute(GameObject* o, F&& f) {
  // A null object is accepted and hears nothing, so callers can pass the result of a failed search
  // or an emptied reference.
  if (!o) return false;
  bool any = false;
  const auto& comps = o->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (H* h = hh::detail::ComponentAs<H>(c); h && Receives(*c)) {
      f(*h);
      any = true;
    }
  }
  return any;
}

// The nearest object from leaf upward that handles H.
template <class H>
GameObject* HandlerOf(GameObject* leaf) {
  if (!leaf) return nullptr;
  for (Transform* t = &leaf->transform(); t; t = t->parent())
    if (Handles<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Returns the object whose handlers were called, or null when nothing from leaf to the root
// handles H. One object takes the event; its parents do not hear it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* leaf, F&& f) {
  GameObject* target = HandlerOf<H>(leaf);
  Execute<H>(target, f);
  return target;
}

bool IsAncestorOrSelf(const GameObject& ancestor, const GameObject* leaf) {
  for (const Transform* t = leaf ? &leaf->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

bool HitsGraphic(const GameObject& o, const walk::Node& node, Vector2 point) {
  for (const auto& c : o.components()) {
    const Graphic* g = hh::detail::ComponentAs<const Graphic>(c.get());
    // The graphic's colour is not looked at here, so a transparent panel that is a raycast target
    // still catches touches.
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    Vector2 local;
    if (ScreenToLocal(node.toScreen, point, local) && node.rect.Contains(local)) return true;
  }
  return false;
}

}  // namespace

GameObject* RaycastUi(World& world, Vector2 point) {
  GameObject* best = nullptr;
  int bestOrder = 0;
  walk::ForEachCanvas(world, [&](Canvas& canvas) {
    GameObject* hit = nullptr;
    // The last hit of the walk is the one drawn on top.
    walk::WalkCanvas(canvas, [&](GameObject& o, const walk::Node& node) {
      if (HitsGraphic(o, node, point)) hit = &o;
    });
    // With >= the later canvas wins among equals, matching the draw order: if canvases of order 0,
    // 1 and 1 are hit in that sequence, the third one's object is returned.
    if (hit && (!best || canvas.sortingOrder >= bestOrder)) {
      best = hit;
      bestOrder = canvas.sortingOrder;
    }
  });
  return best;
}

void UpdateLayout(World& world) {
  walk::ForEachCanvas(world, [](Canvas& canvas) { walk::LayOutCanvas(canvas); });
}

bool IsReachable(World& world, const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  const GameObject* hit = RaycastUi(world, EventSystem::ScreenCenterOf(object));
  return hit && hit->transform().IsChildOf(object.transform());
}

EventSystem::EventSystem() {
  pointers_.reserve(10);
}
EventSystem::EventSystem(World& world) : EventSystem() {
  world_ = &world;
}

void EventSystem::OnSceneLoaded(World& world) {
  world_ = &world;
  // Laying out at load lets Raycast and ScreenCenterOf give current answers before the first
  // OnInput.
  UpdateLayout(world);
}

void EventSystem::OnSceneUnloading(World&) {
  // Fingers still down keep their records (so they stay "over UI" until lifted); their objects go.
  selected_.reset();
}

void EventSystem::OnInput(World& world) {
  world_ = &world;
  // Layout comes first because the raycasts of this frame read the rectangles and transforms.
  UpdateLayout(world);
  const std::vector<Touch>& touches = world.input.touches();
  std::erase_if(pointers_, [&](const Pointer& p) {
    // A lifted pointer is kept until the next OnInput, which is how IsPointerOverUI stays true
    // through the release frame. Dropping it here also lets a reused fingerId start a new press.
    if (p.ended) return true;
    return std::none_of(touches.begin(), touches.end(),
                        [&](const Touch& t) { return t.fingerId == p.data.pointerId; });
  });
  for (size_t i = 0; i < touches.size(); ++i) ProcessTouch(world, touches[i]);
}

EventSystem::Pointer* EventSystem::Find(int pointerId) {
  for (Pointer& p : pointers_)
    if (p.data.pointerId == pointerId) return &p;
  return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.data.pointerId == pointerId) return &p;
  return nullptr;
}

void EventSystem::ProcessTouch(World& world, const Touch& touch) {
  const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  Pointer* p = Find(touch.fingerId);
  if (!p) {
    // A finger that was already down before we watched is not ours.
    if (touch.phase == TouchPhase::Stationary || touch.phase == TouchPhase::Moved) return;
    // The record is added before any handler is called, and Press, Move and Release hold a
    // reference into pointers_. Adding or erasing records while they run would break that
    // reference.
    pointers_.push_back(Pointer{});
    p = &pointers_.back();
    p->data.pointerId = touch.fingerId;
    p->data.eventSystem = this;
    // Down, moves and up may all fall in one frame: press where the finger first touched.
    Press(world, *p, touch.position - touch.deltaPosition);
  }
  if (touch.phase == TouchPhase::Moved || touch.deltaPosition.sqrMagnitude() > 0)
    Move(world, *p, touch.position, touch.deltaPosition);
  // A cancelled touch still gets its up and end-drag events, but no click.
  if (lifted) Release(world, *p, touch.phase == TouchPhase::Ended);
}

void EventSystem::Press(World& world, Pointer& p, Vector2 position) {
  PointerEventData& d = p.data;
  d.position = position;
  d.pressPosition = position;
  d.delta = {};
  GameObject* hit = RaycastUi(world, position);
  d.pointerCurrentRaycast = hit;
  p.overUI = hit != nullptr;
  UpdateHover(d, hit);

  GameObject* selectable = HandlerOf<ISelectHandler>(hit);
  // The old selection ends before the new press is delivered, and the new one starts after it at
  // the end of Press. A press on empty space or on something that cannot be selected simply
  // deselects.
  if (selectable != selected_.get()) SetSelectedGameObject(nullptr, &d);

  GameObject* pressed =
      ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // An object that handles clicks but not presses is still recorded as pressed, otherwise Release
  // could not click it.
  if (!pressed) pressed = HandlerOf<IPointerClickHandler>(hit);
  d.pointerPress = pressed;
  d.rawPointerPress = hit;
  d.eligibleForClick = true;
  d.dragging = false;
  // This is set before the handler below runs, so that OnInitializePotentialDrag can clear it and
  // have the drag begin on the first move.
  d.useDragThreshold = true;
  // The drag target is searched for separately from the pressed one, so a press on a widget inside
  // a draggable parent can still turn into a drag of that parent.
  d.pointerDrag = HandlerOf<IDragHandler>(hit);
  Execute<IInitializePotentialDragHandler>(
      d.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
  if (selectable) SetSelectedGameObject(selectable, &d);
}

void EventSystem::Move(World& world, Pointer& p, Vector2 position, Vector2 delta) {
  PointerEventData& d = p.data;
  d.position = position;
  d.delta = delta;
  GameObject* hit = RaycastUi(world, position);
  d.pointerCurrentRaycast = hit;
  UpdateHover(d, hit);

  GameObject* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging) {
    // Distance is measured from the press point, so slow movement adds up over frames. Both sides
    // are squared: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and starts the
    // drag.
    const bool far = (position - d.pressPosition).sqrMagnitude() >= dragThreshold * dragThreshold;
    if (!d.useDragThreshold || far) {
      d.dragging = true;
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
  }
  if (!d.dragging) return;
  // A drag taken by another object than the pressed one cancels the press: no click follows.
  if (GameObject* pressed = d.pointerPress.get(); pressed != drag) {
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
  }
  // The target is read again from its reference, since the handlers called above may have changed
  // or destroyed it.
  Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(World& world, Pointer& p, bool click) {
  PointerEventData& d = p.data;
  GameObject* hit = RaycastUi(world, d.position);  // the UI may have changed under a still finger
  d.pointerCurrentRaycast = hit;
  GameObject* pressed = d.pointerPress.get();
  Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // The release has to climb to the same click handler as the press. Pressing a button's label and
  // releasing over its icon counts as a click, since both lead to the button; sliding off it does
  // not.
  if (click && pressed && d.eligibleForClick && pressed == HandlerOf<IPointerClickHandler>(hit))
    Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  // The end of a drag comes after up and click, and before the references are cleared, so handlers
  // still find the drag's data in place.
  if (d.dragging) Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  d.pointerDrag.reset();
  UpdateHover(d, nullptr);  // a lifted finger hovers nothing
  p.ended = true;
}

void EventSystem::UpdateHover(PointerEventData& d, GameObject* hit) {
  // Moves the hover from the old object to the new one. Going from A/B/C to A/D, the common parent
  // is A: C and B get exit, then D gets enter, and A hears nothing. With no new object there is no
  // common parent, so the exits run up to the root.
  GameObject* old = d.pointerEnter.get();
  if (old == hit) return;
  // Objects above both the old and the new target stay entered.
  GameObject* common = nullptr;
  for (Transform* t = old ? &old->transform() : nullptr; t && hit; t = t->parent())
    if (IsAncestorOrSelf(t->gameObject(), hit)) {
      common = &t->gameObject();
      break;
    }
  // The new target is stored before the handlers run, so an exit or enter handler sees where the
  // pointer is now.
  d.pointerEnter = hit;
  for (Transform* t = old ? &old->transform() : nullptr; t && &t->gameObject() != common; t = t->parent())
    Execute<IPointerExitHandler>(&t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  for (Transform* t = hit ? &hit->transform() : nullptr; t && &t->gameObject() != common; t = t->parent())
    Execute<IPointerEnterHandler>(&t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  const Pointer* p = Find(pointerId);
  return p && p->overUI;
}

bool EventSystem::IsAnyPointerOverUI() const {
  // A lifted pointer is not counted here, though IsPointerOverUI still reports it until the next
  // OnInput.
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [](const Pointer& p) { return p.overUI && !p.ended; });
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
  const Pointer* p = Find(pointerId);
  // The result points into pointers_, so it should not be kept past the next OnInput, which may
  // erase or move records.
  return p && !p->ended ? &p->data : nullptr;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) const {
  // There is no world to search until one is given by the constructor, a scene load or the first
  // input step.
  return world_ ? RaycastUi(*world_, screenPoint) : nullptr;
}

Vector2 EventSystem::ScreenCenterOf(const GameObject& object) {
  if (const RectTransform* r = object.GetComponent<RectTransform>()) return r->ScreenCenter();
  const Vector3 p = object.transform().position();
  // Canvas::Apply places a root canvas in pixels, so the x and y of a position under it are
  // already screen coordinates.
  return {p.x, p.y};
}

GameObject* EventSystem::selectedObject() const {
  return selected_.get();
}

void EventSystem::SetSelectedGameObject(GameObject* object, PointerEventData* data) {
  GameObject* old = selected_.get();
  if (old == object) return;
  // The new selection is stored before either handler is called, so selectedObject answers with it
  // during OnDeselect too. Selecting the current object again returned above and sends no events.
  // Handlers must accept null data, which is the default for calls from code.
  selected_ = Ref<GameObject>(object);
  Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
}

}  // namespace hh::ui
