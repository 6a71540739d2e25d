#pragma once
// The ignition indicator: an image whose fill grows from empty to full while the ignition runs; one
// button starts it and, pressed again, stops it and empties the fill.
#include "platform/core/behaviour.h"
#include "platform/ui/image.h"

namespace hh {

class StartAnim : public Behaviour {
  HH_CLASS(StartAnim, Behaviour)

 public:
  Ref<ui::Image> anim;
  int speed = 0;   // hundredths of the full fill per second
  float sayı = 0;  // fill counter, 0..100 and beyond
  bool isRunning = false;

  void Start() override;
  void Update() override;
  void Atesle();  // the ignition button
};

}  // namespace hh
