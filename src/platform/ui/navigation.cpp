#include "platform/ui/navigation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/key_alternatives.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/key_bindings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace hh::ui {

HH_BIND(Navigable) {
  b.field("back", &Navigable::back);
  b.field("first", &Navigable::first);
}

HH_BIND(Navigation) {
  b.field("upKeys", &Navigation::upKeys);
  b.field("downKeys", &Navigation::downKeys);
  b.field("leftKeys", &Navigation::leftKeys);
  b.field("rightKeys", &Navigation::rightKeys);
  b.field("submitKeys", &Navigation::submitKeys);
  b.field("cancelKeys", &Navigation::cancelKeys);
  b.field("onlyOverCover", &Navigation::onlyOverCover);
  b.field("frameColor", &Navigation::frameColor);
  b.field("frameWidth", &Navigation::frameWidth);
  b.readonly("focused", [](const Navigation& n) { return Ref<GameObject>(n.focused()); });
  b.readonly("shown", [](const Navigation& n) { return n.shown(); });
  b.method("Move", &Navigation::Move);
  b.method("Submit", &Navigation::Submit);
  b.method("Cancel", &Navigation::Cancel);
}

namespace {

constexpr int kFrameOrder = 32000;  // over every canvas, ad cards included
constexpr float kFrameMargin = 4;   // pixels between the widget and its frame

// The widget navigation works: a live, interactable selectable.
Selectable* WidgetOf(GameObject& o) {
  Selectable* s = o.GetComponent<Selectable>();
  return s && s->isActiveAndEnabled() && s->IsInteractable() ? s : nullptr;
}

template <class T>
T* Live(const GameObject* o) {
  T* c = o ? o->GetComponent<T>() : nullptr;
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

Vector2 Unit(NavDirection d) {
  switch (d) {
    case NavDirection::Up:
      return {0, 1};
    case NavDirection::Down:
      return {0, -1};
    case NavDirection::Left:
      return {-1, 0};
    case NavDirection::Right:
      break;
  }
  return {1, 0};
}

bool Horizontal(NavDirection d) {
  return d == NavDirection::Left || d == NavDirection::Right;
}

// How far apart two spans are along one axis; 0 when they share some of it.
float Gap(float aMin, float aMax, float bMin, float bMax) {
  return std::max(0.0f, std::max(bMin - aMax, aMin - bMax));
}

}  // namespace

Navigation::Navigation(const Navigation& o)
    : Behaviour(o),
      upKeys(o.upKeys),
      downKeys(o.downKeys),
      leftKeys(o.leftKeys),
      rightKeys(o.rightKeys),
      submitKeys(o.submitKeys),
      cancelKeys(o.cancelKeys),
      onlyOverCover(o.onlyOverCover),
      frameColor(o.frameColor),
      frameWidth(o.frameWidth) {}

void Navigation::Start() {
  items_.reserve(256);
  widgets_.reserve(64);
  BuildFrame();
}

void Navigation::OnDisable() {
  engaged_ = false;
  ShowFrame();
}

// Idle frames cost nothing until a key of ours is pressed.
void Navigation::Update() {
  Input& in = input();
  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began) engaged_ = false;  // a finger took over
  // A press navigation acted on is used up: the key that chose a panel's button does not also reach
  // a button that the closing panel uncovers. One that only brought the focus up is left to others
  // (a button with a shortcut of its own).
  const std::string* lists[] = {&upKeys, &downKeys, &leftKeys, &rightKeys};
  for (int d = 0; d < 4; ++d)
    if (AnyKeyDown(in, *lists[d]) && MoveFocus(NavDirection(d))) UseKeysDown(in, *lists[d]);
  if (AnyKeyDown(in, submitKeys) && SubmitFocus()) UseKeysDown(in, submitKeys);
  if (AnyKeyDown(in, cancelKeys) && CancelPressed(true)) UseKeysDown(in, cancelKeys);
  // Whatever the keys or the game changed, the focus stays on something offered.
  if (engaged_) {
    if (Refresh()) {
      KeepFocus();
    } else {
      // Nothing left to navigate (the panel closed over the driving): the next panel starts afresh.
      engaged_ = false;
      focus_.reset();
      ForgetHistory();
    }
  }
  ShowFrame();
}

bool Navigation::Refresh() {
  CollectScreenItems(world(), items_);
  widgets_.clear();
  const bool covered =
      !items_.empty() && items_.front().role == ScreenRole::Cover && !IsControl(*items_.front().object);
  if (onlyOverCover && !covered) return false;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].role != ScreenRole::Control || !WidgetOf(*items_[i].object)) continue;
    // While a text field takes typing, the keys are the typist's.
    if (const InputField* field = Live<InputField>(items_[i].object); field && field->isFocused()) {
      widgets_.clear();
      return false;
    }
    widgets_.push_back(i);
  }
  return !widgets_.empty();
}

bool Navigation::Offered(const GameObject* o) const {
  return RectOf(o) != nullptr;
}

const Rect* Navigation::RectOf(const GameObject* o) const {
  if (!o) return nullptr;
  for (size_t i : widgets_)
    if (items_[i].object == o) return &items_[i].rect;
  return nullptr;
}

// A panel that came up or went away took the focused widget with it: the latest widget focused
// before that is offered again gets the focus back (a panel closed), otherwise the new panel's first.
void Navigation::KeepFocus() {
  if (Offered(focus_.get())) return;
  GameObject* next = nullptr;
  for (size_t k = historySize_; k > 0 && !next; --k) {
    if (!Offered(history_[k - 1].get())) continue;
    next = history_[k - 1].get();
    historySize_ = k - 1;  // what was opened over it is closed now
  }
  if (!next) {
    Remember(focus_.get());
    next = FirstWidget();
  }
  focus_ = Ref<GameObject>(next);
}

void Navigation::Remember(GameObject* lost) {
  if (!lost) return;
  if (historySize_ == kHistory) {
    for (size_t k = 1; k < kHistory; ++k) history_[k - 1] = history_[k];
    --historySize_;
  }
  history_[historySize_++] = Ref<GameObject>(lost);
}

void Navigation::ForgetHistory() {
  for (size_t k = 0; k < historySize_; ++k) history_[k].reset();
  historySize_ = 0;
}

// The top-most widget marked first; without one the top-most back, so a panel opens on its way out
// rather than on a bar that stays on screen; without either the highest, then the left-most.
GameObject* Navigation::FirstWidget() const {
  for (bool back : {false, true}) {
    for (size_t k = widgets_.size(); k > 0; --k) {
      GameObject* o = items_[widgets_[k - 1]].object;
      if (const Navigable* n = Live<Navigable>(o); n && (back ? n->back : n->first)) return o;
    }
  }
  const ScreenItem* best = nullptr;
  for (size_t i : widgets_) {
    const ScreenItem& item = items_[i];
    if (!best || item.rect.yMax() > best->rect.yMax() + 1 ||
        (std::fabs(item.rect.yMax() - best->rect.yMax()) <= 1 && item.rect.xMin() < best->rect.xMin()))
      best = &item;
  }
  return best ? best->object : nullptr;
}

// The nearest widget that way, within 45 degrees of it: distance along the direction plus four times the
// gap to its row or column, so a widget in the same row wins over a closer one off to the side.
GameObject* Navigation::Toward(NavDirection d) const {
  const Rect* from = RectOf(focus_.get());
  if (!from) return nullptr;
  const Vector2 unit = Unit(d), centre = from->center();
  GameObject* best = nullptr;
  float bestScore = 0;
  for (size_t i : widgets_) {
    const ScreenItem& item = items_[i];
    if (item.object == focus_.get()) continue;
    const Vector2 offset = item.rect.center() - centre;
    const float along = offset.x * unit.x + offset.y * unit.y;
    if (along <= 1) continue;
    const float side = Horizontal(d) ? Gap(from->yMin(), from->yMax(), item.rect.yMin(), item.rect.yMax())
                                     : Gap(from->xMin(), from->xMax(), item.rect.xMin(), item.rect.xMax());
    if (side > along) continue;
    const float drift = Horizontal(d) ? std::fabs(offset.y) : std::fabs(offset.x);
    const float score = along + 4 * side + 0.1f * drift;
    if (!best || score < bestScore) {
      best = item.object;
      bestScore = score;
    }
  }
  return best;
}

void Navigation::Focus(GameObject* o) {
  if (o) focus_ = Ref<GameObject>(o);
}

// A focused slider takes the keys along its own axis: a tenth of its range a press (one for whole
// numbers), played as a finger's whole move so levers that settle on release settle.
bool Navigation::StepSlider(NavDirection d) {
  Slider* slider = Live<Slider>(focus_.get());
  if (!slider) return false;
  const bool across =
      slider->direction == SliderDirection::LeftToRight || slider->direction == SliderDirection::RightToLeft;
  if (across != Horizontal(d)) return false;
  const bool reversed =
      slider->direction == SliderDirection::RightToLeft || slider->direction == SliderDirection::TopToBottom;
  const bool towardMax = (d == NavDirection::Right || d == NavDirection::Up) != reversed;
  const float step = slider->wholeNumbers() ? 1 : (slider->maxValue() - slider->minValue()) / 10;
  slider->onPointerDown.Invoke();
  slider->SetValue(slider->value() + (towardMax ? step : -step));
  slider->onPointerUp.Invoke();
  return true;
}

void Navigation::Move(int direction) {
  if (direction >= 0 && direction <= 3) MoveFocus(NavDirection(direction));
}

void Navigation::Submit() {
  SubmitFocus();
}

void Navigation::Cancel() {
  CancelPressed(false);
}

bool Navigation::MoveFocus(NavDirection d) {
  if (!Refresh()) return false;
  KeepFocus();
  if (!engaged_) {
    engaged_ = true;  // the first press shows where the focus is
    return false;
  }
  if (!StepSlider(d)) Focus(Toward(d));
  // Moving about this view: what was remembered of it would pull the focus back later.
  size_t kept = 0;
  for (size_t k = 0; k < historySize_; ++k)
    if (!Offered(history_[k].get())) history_[kept++] = history_[k];
  for (size_t k = kept; k < historySize_; ++k) history_[k].reset();
  historySize_ = kept;
  return true;
}

bool Navigation::SubmitFocus() {
  if (!Refresh()) return false;
  KeepFocus();
  if (!engaged_) {
    engaged_ = true;
    return false;
  }
  GameObject* o = focus_.get();
  if (Button* b = Live<Button>(o)) {
    b->Press();
    return true;
  }
  if (Toggle* t = Live<Toggle>(o)) {
    t->Press();
    return true;
  }
  return false;  // a slider or a text field: the key is left to it
}

// The back button drawn on top; a button that answers the same key by itself is left to do so.
bool Navigation::CancelPressed(bool byKey) {
  if (!Refresh()) return false;
  for (size_t k = widgets_.size(); k > 0; --k) {
    GameObject* o = items_[widgets_[k - 1]].object;
    const Navigable* n = Live<Navigable>(o);
    Button* b = Live<Button>(o);
    if (!n || !n->back || !b) continue;
    if (const KeyButton* own = Live<KeyButton>(o); byKey && own && AnyKeyDown(input(), own->keys))
      return false;
    b->Press();
    return true;
  }
  return false;
}

// A canvas of its own, over all others, at one unit a pixel: four bars around the focused widget.
void Navigation::BuildFrame() {
  Canvas& canvas = CreateCanvas(world(), "FocusFrame", kFrameOrder);
  canvas.uiScaleMode = ScaleMode::ConstantPixelSize;
  canvas.scaleFactor = 1;
  frame_ = Ref<GameObject>(&canvas.gameObject());
  for (Ref<RectTransform>& edge : edges_) {
    RectTransform& r = CreateUiObject(world(), "Edge", &canvas.transform());
    Image& image = r.gameObject().AddComponent<Image>();
    image.color = frameColor;
    image.raycastTarget = false;
    edge = Ref<RectTransform>(&r);
  }
  canvas.gameObject().SetActive(false);
}

void Navigation::ShowFrame() {
  GameObject* frame = frame_.get();
  if (!frame) return;
  const Rect* r = engaged_ && isActiveAndEnabled() ? RectOf(focus_.get()) : nullptr;
  if (frame->activeSelf() != (r != nullptr)) frame->SetActive(r != nullptr);
  if (!r) return;
  // Canvas units are pixels with the origin at the screen's centre.
  const Vector2 half{float(world().app.screenWidth) / 2, float(world().app.screenHeight) / 2};
  const float m = kFrameMargin, w = frameWidth;
  const Rect outer{r->x - m - w, r->y - m - w, r->width + 2 * (m + w), r->height + 2 * (m + w)};
  const Rect bars[4] = {{outer.x, outer.y, outer.width, w},
                        {outer.x, outer.yMax() - w, outer.width, w},
                        {outer.x, outer.y, w, outer.height},
                        {outer.xMax() - w, outer.y, w, outer.height}};
  for (int i = 0; i < 4; ++i) {
    RectTransform* edge = edges_[i].get();
    if (!edge) continue;
    const Vector2 size = bars[i].size(), at = bars[i].center() - half;
    if (!(edge->sizeDelta() == size)) edge->SetSizeDelta(size);
    if (!(edge->anchoredPosition() == at)) edge->SetAnchoredPosition(at);
  }
}

}  // namespace hh::ui
