#include "shell/ubo_ui_animation.h"

#include "platform/core/world.h"
#include "shell/ubo_button_slide_animation.h"

namespace hh {

HH_BIND(Ubo_UI_Animation) {
  b.enumeration("slideFrom", &Ubo_UI_Animation::slideFrom,
                {{"Left", SlideFrom::Left},
                 {"Right", SlideFrom::Right},
                 {"Top", SlideFrom::Top},
                 {"Buttom", SlideFrom::Buttom},
                 {"Scale", SlideFrom::Scale}});
  b.field("actWhenEnabled", &Ubo_UI_Animation::actWhenEnabled);
  b.field("speed", &Ubo_UI_Animation::speed);
  b.field("getRect", &Ubo_UI_Animation::getRect);
  b.field("originalPosition", &Ubo_UI_Animation::originalPosition);
  b.field("originalLocalScale", &Ubo_UI_Animation::originalLocalScale);
  b.field("actNow", &Ubo_UI_Animation::actNow);
  b.field("endedAnimation", &Ubo_UI_Animation::endedAnimation);
  b.field("playWhenThisEnds", &Ubo_UI_Animation::playWhenThisEnds);
  b.field("_gm", &Ubo_UI_Animation::_gm);
  b.method("Animate", &Ubo_UI_Animation::Animate);
  b.method("CloseAnim", &Ubo_UI_Animation::CloseAnim);
  b.method("seton", &Ubo_UI_Animation::seton);
  b.method("closeGM", &Ubo_UI_Animation::closeGM);
}

Ubo_UI_Animation::Ubo_UI_Animation(const Ubo_UI_Animation& o)
    : Behaviour(o),
      slideFrom(o.slideFrom),
      actWhenEnabled(o.actWhenEnabled),
      speed(o.speed),
      originalLocalScale(o.originalLocalScale),
      playWhenThisEnds(o.playWhenThisEnds) {}

void Ubo_UI_Animation::Awake() {
  getRect = Ref<ui::RectTransform>(GetComponent<ui::RectTransform>());
  if (ui::RectTransform* r = getRect.get()) originalPosition = r->anchoredPosition();
  originalLocalScale = transform().localScale();
  Offset();
}

void Ubo_UI_Animation::Offset() {
  if (slideFrom == SlideFrom::Scale) transform().SetLocalScale(Vector3::zero());
}

// Enabling and closing can happen inside the UI's click handling, where the world's systems must not
// change: those paths only use a tween system that exists, and Update adds it when needed.
TweenSystem* Ubo_UI_Animation::ExistingTweens() const {
  return world().GetSystem<TweenSystem>();
}

void Ubo_UI_Animation::OnEnable() {
  if (!actWhenEnabled) return;
  // A pop-in cut short by an earlier disable must not land on top of the new one.
  if (TweenSystem* tweens = ExistingTweens()) tweens->Kill(popIn_);
  popIn_ = kNoTween;
  Offset();
  actNow = true;
  endedAnimation = false;
}

void Ubo_UI_Animation::Animate() {
  actNow = true;
  endedAnimation = false;
}

bool Ubo_UI_Animation::PredecessorDone() const {
  const Ubo_ButtonSlideAnimation* before = playWhenThisEnds.get();
  return !before || before->endedAnimation;
}

// One tween per run: restarting it every frame from the scale reached so far would never arrive.
void Ubo_UI_Animation::Update() {
  if (GameObject* g = _gm.get(); closePending_ && g) StartClose(*g);
  if (!actNow || endedAnimation || !PredecessorDone()) return;
  TweenSystem& tweens = TweenSystem::Of(world());
  if (tweens.IsRunning(popIn_)) return;
  Ref<Ubo_UI_Animation> self(this);
  popIn_ = tweens.ScaleTo(transform(), originalLocalScale, speed, [self] {
    if (Ubo_UI_Animation* a = self.get()) a->seton();
  });
}

void Ubo_UI_Animation::seton() {
  endedAnimation = true;
  popIn_ = kNoTween;
}

void Ubo_UI_Animation::CloseAnim(GameObject* g) {
  if (!g) return;
  _gm = Ref<GameObject>(g);
  closePending_ = true;
  if (ExistingTweens()) StartClose(*g);
}

void Ubo_UI_Animation::StartClose(GameObject& target) {
  GameObject* g = &target;
  closePending_ = false;
  TweenSystem& tweens = TweenSystem::Of(world());
  // A pop-in still growing the object would fight the shrinking: it counts as done.
  if (Ubo_UI_Animation* popIn = g->GetComponent<Ubo_UI_Animation>(); popIn && !popIn->endedAnimation)
    popIn->seton();
  tweens.KillAll(g->transform());
  if (!restoreScale_) closedFrom_ = g->transform().localScale();
  restoreScale_ = true;
  Ref<Ubo_UI_Animation> self(this);
  closing_ = tweens.ScaleTo(g->transform(), Vector3::zero(), speed, [self] {
    if (Ubo_UI_Animation* a = self.get()) a->closeGM();
  });
}

// The closed object gets its size back while inactive, so opening it again shows it (its own pop-in,
// if it has one, shrinks it again when it is enabled).
void Ubo_UI_Animation::closeGM() {
  closing_ = kNoTween;
  GameObject* g = _gm.get();
  if (!g) return;
  g->SetActive(false);
  if (restoreScale_) g->transform().SetLocalScale(closedFrom_);
  restoreScale_ = false;
}

}  // namespace hh
