#pragma once
// A full-screen effect on the view of the camera it sits on, switched by enabling the behaviour:
// blur (everything the camera draws, softened, e.g. behind a message) or bloom (bright parts glow).
#include "platform/core/behaviour.h"

namespace hh {

enum class ScreenEffectKind { Blur = 0, Bloom = 1 };

class ScreenEffect : public Behaviour {
  HH_CLASS(ScreenEffect, Behaviour)

 public:
  ScreenEffectKind kind = ScreenEffectKind::Blur;
  float strength = 1;      // blur: radius scale; bloom: how much of the glow is added
  float threshold = 0.8f;  // bloom: brightness from which a pixel glows

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hh
