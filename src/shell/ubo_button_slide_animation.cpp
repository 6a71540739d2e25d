/*
 * Moves a UI element from an off-screen start to its authored position, one step per update, and
 * raises endedAnimation when the run is over. OnEnable or Animate arms the run, Update waits for
 * the predecessor's endedAnimation before it steps, and Arrive either ends the run or hands over
 * to a Ubo_CountAnimation, which then raises the flag from outside. Chained slides read that same
 * flag, so a successor waits for the counting too.
 */
#include "shell/ubo_button_slide_animation.h"

#include "platform/core/time.h"
#include "shell/ubo_count_animation.h"

namespace hh {

namespace {

// A step that would reach or pass the target returns the target itself, so the motion cannot
// overshoot. From 0 to 100 with a step of 40 the positions are 40, 80, 100. The zero check keeps
// the division below defined.
Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
  const float distance = Vector2::Distance(from, to);
  if (distance <= maxStep || distance == 0) return to;
  return from + (to - from) * (maxStep / distance);
}

}  // namespace

HH_BIND(Ubo_ButtonSlideAnimation) {
  b.enumeration("slideFrom", &Ubo_ButtonSlideAnimation::slideFrom,
                {{"Left", SlideFrom::Left},
                 {"Right", SlideFrom::Right},
                 {"Top", SlideFrom::Top},
                 {"Buttom", SlideFrom::Buttom}});
  b.field("actWhenEnabled", &Ubo_ButtonSlideAnimation::actWhenEnabled);
  b.field("playSound", &Ubo_ButtonSlideAnimation::playSound);
  b.field("getRect", &Ubo_ButtonSlideAnimation::getRect);
  b.field("originalPosition", &Ubo_ButtonSlideAnimation::originalPosition);
  b.field("actNow", &Ubo_ButtonSlideAnimation::actNow);
  b.field("endedAnimation", &Ubo_ButtonSlideAnimation::endedAnimation);
  b.field("playWhenThisEnds", &Ubo_ButtonSlideAnimation::playWhenThisEnds);
  b.field("slidingAudioSource", &Ubo_ButtonSlideAnimation::slidingAudioSource);
  b.method("Animate", &Ubo_ButtonSlideAnimation::Animate);
}

// The run flags stay at their defaults, so a copy made in mid-slide is neither armed nor ended
// until its own OnEnable or Animate.
Ubo_ButtonSlideAnimation::Ubo_ButtonSlideAnimation(const Ubo_ButtonSlideAnimation& o)
    : Behaviour(o),
      slideFrom(o.slideFrom),
      actWhenEnabled(o.actWhenEnabled),
      playSound(o.playSound),
      playWhenThisEnds(o.playWhenThisEnds),
      slidingAudioSource(o.slidingAudioSource) {}

void Ubo_ButtonSlideAnimation::Awake() {
  getRect = Ref<ui::RectTransform>(GetComponent<ui::RectTransform>());
  // Has to come before Offset, which overwrites the very position saved here.
  if (ui::RectTransform* r = getRect.get()) originalPosition = r->anchoredPosition();
  Offset();
}

void Ubo_ButtonSlideAnimation::Offset() {
  ui::RectTransform* r = getRect.get();
  if (!r) return;
  // Only the axis of travel is replaced, so the path is a straight line. An element authored at
  // (300, 50) that comes from the left starts at (-2000, 50) and covers 2300 units, about 0.58 s
  // at kSpeed.
  Vector2 p = originalPosition;
  switch (slideFrom) {
    case SlideFrom::Left:
      p.x = -kOffscreenX;
      break;
    case SlideFrom::Right:
      p.x = kOffscreenX;
      break;
    case SlideFrom::Top:
      p.y = kOffscreenY;
      break;
    case SlideFrom::Buttom:
      p.y = -kOffscreenY;
      break;
  }
  r->SetAnchoredPosition(p);
}

void Ubo_ButtonSlideAnimation::OnEnable() {
  if (!actWhenEnabled) return;
  Offset();
  actNow = true;
  endedAnimation = false;
  handedToCount_ = false;
}

// Unlike OnEnable this does not push the element out again: it travels from wherever it stands,
// which after Awake is the off-screen start.
void Ubo_ButtonSlideAnimation::Animate() {
  actNow = true;
  endedAnimation = false;
  handedToCount_ = false;
}

void Ubo_ButtonSlideAnimation::Update() {
  if (!actNow || endedAnimation) return;
  if (const Ubo_ButtonSlideAnimation* before = playWhenThisEnds.get(); before && !before->endedAnimation)
    return;
  ui::RectTransform* r = getRect.get();
  if (!r || handedToCount_) return;  // in place, the counting below decides the end
  AudioSource* sound = slidingAudioSource.get();
  if (sound && playSound && !sound->isPlaying()) sound->Play();
  const Vector2 p = MoveTowards(r->anchoredPosition(), originalPosition, kSpeed * time().deltaTime);
  r->SetAnchoredPosition(p);
  if (Vector2::Distance(p, originalPosition) < kArrived) Arrive();
  // After a handover to the counting endedAnimation is still false here, so the component stays
  // enabled.
  if (endedAnimation && !actWhenEnabled) SetEnabled(false);
}

// A counting step below the element takes over: the element ends when the counting does.
void Ubo_ButtonSlideAnimation::Arrive() {
  AudioSource* sound = slidingAudioSource.get();
  if (sound && playSound && sound->isPlaying()) sound->Stop();
  // Arrival is accepted up to kArrived short of the goal; this removes the remainder.
  getRect->SetAnchoredPosition(originalPosition);
  if (Ubo_CountAnimation* count = GetComponentInChildren<Ubo_CountAnimation>(true)) {
    if (!handedToCount_) count->Count();
    handedToCount_ = true;
    return;
  }
  endedAnimation = true;
}

}  // namespace hh
