/*
 * Counts the number in a text up from zero and then puts the original wording back. The order of
 * calls matters: GetNumber reads the value and shows "0", Count arms the run, Update climbs, and
 * Finish restores the text and ends the slide above. Whatever the names suggest, originalValue is
 * the goal and targetValue the number reached so far.
 */
#include "shell/ubo_count_animation.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/value_text.h"
#include "shell/ubo_button_slide_animation.h"

namespace hh {

HH_BIND(Ubo_CountAnimation) {
  b.field("text", &Ubo_CountAnimation::text);
  b.field("originalText", &Ubo_CountAnimation::originalText);
  b.field("originalValue", &Ubo_CountAnimation::originalValue);
  b.field("targetValue", &Ubo_CountAnimation::targetValue);
  b.field("actNow", &Ubo_CountAnimation::actNow);
  b.field("endedAnimation", &Ubo_CountAnimation::endedAnimation);
  b.field("countingAudioSource", &Ubo_CountAnimation::countingAudioSource);
  b.method("GetNumber", &Ubo_CountAnimation::GetNumber);
  b.method("Count", &Ubo_CountAnimation::Count);
}

// Drops the commas and one leading plus, which from_chars does not accept, then requires the whole
// rest to be a number. " +1,250.5" gives 1250.5, while "500 $" fails because parsing stops at the
// space. value is written only on success.
bool Ubo_CountAnimation::ParseNumber(std::string_view s, float& value) {
  s = text::Trim(s);
  std::string digits;
  for (char c : s)
    if (c != ',') digits.push_back(c);
  if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
  if (digits.empty()) return false;
  float parsed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  value = parsed;
  return true;
}

void Ubo_CountAnimation::Awake() {
  text = Ref<ui::Text>(GetComponent<ui::Text>());
  if (ui::Text* t = text.get()) originalText = t->text;
}

// Text that is not a number counts from nothing to nothing (and ends at once).
void Ubo_CountAnimation::GetNumber() {
  // A panel still hidden has not created this step yet: find the text now.
  if (!text) text = Ref<ui::Text>(GetComponent<ui::Text>());
  ui::Text* t = text.get();
  if (!t) return;
  float value = 0;
  originalValue = ParseNumber(t->text, value) ? value : 0;
  // Kept even when the text is not a number, so Finish can restore it in that case as well.
  capturedText_ = t->text;
  t->text = "0";
}

void Ubo_CountAnimation::Count() {
  actNow = true;
  endedAnimation = false;
  targetValue = 0;
  // Finish disables the component, so a second run would get no updates without this.
  SetEnabled(true);
}

void Ubo_CountAnimation::Update() {
  if (!actNow || endedAnimation) return;
  AudioSource* sound = countingAudioSource.get();
  if (sound && !sound->isPlaying()) sound->Play();
  targetValue = math::MoveTowards(targetValue, originalValue, kRate * time().deltaTime);
  Show(targetValue);
  // A goal of 2500 takes about 2.5 s at kRate. A negative goal makes the difference negative, so
  // such a run finishes on its first update.
  if (originalValue - targetValue <= kArrived) Finish();
}

// The player watches the number climb; the last frame puts back the text exactly as it was written.
void Ubo_CountAnimation::Show(float value) {
  ui::Text* t = text.get();
  if (!t) return;
  t->text = std::to_string(static_cast<long long>(std::lround(value)));
}

void Ubo_CountAnimation::Finish() {
  if (AudioSource* sound = countingAudioSource.get(); sound && sound->isPlaying()) sound->Stop();
  if (ui::Text* t = text.get(); t && !capturedText_.empty()) t->text = capturedText_;
  // At the handover the slide left its own flag unset; without this it would not count as ended,
  // and slides waiting for it would not start.
  if (Ubo_ButtonSlideAnimation* slide = GetComponentInParent<Ubo_ButtonSlideAnimation>())
    slide->endedAnimation = true;
  endedAnimation = true;
  SetEnabled(false);
}

}  // namespace hh
