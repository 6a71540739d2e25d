#pragma once
// The counting step after a slide: the number on a text counts up from zero to the value it showed,
// with a ticking sound, then ends the slide it belongs to.
#include <string>
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace hh {

class Ubo_CountAnimation : public Behaviour {
  HH_CLASS(Ubo_CountAnimation, Behaviour)

 public:
  static constexpr float kRate = 1000;  // units per second
  static constexpr float kArrived = 0.05f;

  Ubo_CountAnimation() = default;
  // Configuration only: a copy finds its own text when it is created.
  Ubo_CountAnimation(const Ubo_CountAnimation& o)
      : Behaviour(o), countingAudioSource(o.countingAudioSource) {}

  Ref<ui::Text> text;
  std::string originalText;
  float originalValue = 0;
  float targetValue = 0;
  bool actNow = false;
  bool endedAnimation = false;
  Ref<AudioSource> countingAudioSource;  // may be absent

  // Reads a number as people write it: sign, decimal point, thousands separators, white space round it.
  static bool ParseNumber(std::string_view text, float& value);

  void Awake() override;
  void Update() override;
  void GetNumber();
  void Count();

 private:
  void Show(float value);
  void Finish();
  std::string capturedText_;  // the text GetNumber replaced with "0"
};

}  // namespace hh
