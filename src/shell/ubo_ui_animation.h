#pragma once
// Pop-in of a UI element (its scale grows from nothing to the authored size) and the animated closing
// of a panel (it shrinks, then goes inactive). Other slide directions keep the element where it is.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"

namespace hh {

class Ubo_ButtonSlideAnimation;

class Ubo_UI_Animation : public Behaviour {
  HH_CLASS(Ubo_UI_Animation, Behaviour)

 public:
  enum class SlideFrom { Left = 0, Right = 1, Top = 2, Buttom = 3, Scale = 4 };

  Ubo_UI_Animation() = default;
  // Configuration only: a copy captures its own rectangle and sizes when it is created.
  Ubo_UI_Animation(const Ubo_UI_Animation& o);

  SlideFrom slideFrom = SlideFrom::Left;
  bool actWhenEnabled = false;
  float speed = 0.1f;  // seconds
  Ref<ui::RectTransform> getRect;
  Vector2 originalPosition;
  Vector3 originalLocalScale{1, 1, 1};
  bool actNow = false;
  bool endedAnimation = false;
  Ref<Ubo_ButtonSlideAnimation> playWhenThisEnds;  // may be absent
  Ref<GameObject> _gm;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Animate();
  void CloseAnim(GameObject* g);
  void seton();
  void closeGM();

 private:
  void Offset();
  bool PredecessorDone() const;
  TweenSystem* ExistingTweens() const;
  void StartClose(GameObject& target);

  TweenId popIn_ = kNoTween;
  TweenId closing_ = kNoTween;
  Vector3 closedFrom_{1, 1, 1};  // the closed object's scale before it shrank
  bool restoreScale_ = false;
  bool closePending_ = false;  // asked for while no tween system existed yet
};

}  // namespace hh
