#pragma once
// P saves a numbered screenshot beside the saved state: ScrenShot0.png, ScrenShot1.png, ... counted from
// 0 for each new object, at superSize times the window's size.
#include "platform/core/behaviour.h"

namespace hh {

class ScrenShotCapture : public Behaviour {
  HH_CLASS(ScrenShotCapture, Behaviour)

 public:
  ScrenShotCapture() = default;
  ScrenShotCapture(const ScrenShotCapture& o) : Behaviour(o), superSize(o.superSize) {}

  int superSize = 1;   // resolution factor asked for
  int _shotIndex = 0;  // number of the next file

  void Update() override;
};

}  // namespace hh
