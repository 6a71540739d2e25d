#pragma once
// Slide-in of a UI element from off-screen to its authored place, at a fixed speed, optionally after
// another slide has ended. An element with a counting step below it ends when the counting ends.
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"

namespace hh {

class Ubo_ButtonSlideAnimation : public Behaviour {
  HH_CLASS(Ubo_ButtonSlideAnimation, Behaviour)

 public:
  enum class SlideFrom { Left = 0, Right = 1, Top = 2, Buttom = 3 };
  static constexpr float kOffscreenX = 2000;
  static constexpr float kOffscreenY = 1000;
  static constexpr float kSpeed = 4000;  // canvas units per second
  static constexpr float kArrived = 0.05f;

  Ubo_ButtonSlideAnimation() = default;
  // Configuration only: a copy captures its own rectangle when it is created.
  Ubo_ButtonSlideAnimation(const Ubo_ButtonSlideAnimation& o);

  SlideFrom slideFrom = SlideFrom::Left;
  bool actWhenEnabled = false;
  bool playSound = true;
  Ref<ui::RectTransform> getRect;
  Vector2 originalPosition;
  bool actNow = false;
  bool endedAnimation = false;
  Ref<Ubo_ButtonSlideAnimation> playWhenThisEnds;  // may be absent
  Ref<AudioSource> slidingAudioSource;             // may be absent

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Animate();

 private:
  void Offset();
  void Arrive();
  bool handedToCount_ = false;
};

}  // namespace hh
