/*
 * While running, time multiplied by speed builds up in a counter whose hundredth part is the
 * image's fill, and the button method flips between running and stopped, clearing both on a stop.
 */
#include "driving/start_anim.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace hh {

HH_BIND(StartAnim) {
  b.field("anim", &StartAnim::anim);
  b.field("speed", &StartAnim::speed);
  b.field("sayı", &StartAnim::sayı);
  b.field("isRunning", &StartAnim::isRunning);
  b.method("Atesle", &StartAnim::Atesle);
}

void StartAnim::Start() {
  isRunning = false;
}

// The counter keeps growing past 100; the image clamps what it shows.
void StartAnim::Update() {
  if (!isRunning) return;
  // With a speed of 20 the counter gains 20 a second, so the fill is complete after 5 seconds.
  sayı += time().deltaTime * float(speed);
  if (ui::Image* image = anim.get()) image->SetFillAmount(sayı / 100);
}

void StartAnim::Atesle() {
  const bool wasRunning = isRunning;
  isRunning = !isRunning;
  if (wasRunning) {
    if (ui::Image* image = anim.get()) image->SetFillAmount(0);
    sayı = 0;
  }
  log().Info(std::string("ATESLLEEE   ") + (isRunning ? "True" : "False"));
}

}  // namespace hh
