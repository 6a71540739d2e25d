#pragma once
// Feedback delay (echo). Returns only the delayed signal, so the caller chooses the wet level.
#include <algorithm>
#include <vector>

#include "content/sound/dsp_common.h"

namespace hh::sound {

class FeedbackDelay {
 public:
  FeedbackDelay(float seconds, float feedback, int sampleRate = kSampleRate)
      : line_(std::max<size_t>(1, Samples(seconds, sampleRate))), feedback_(feedback) {}
  float Process(float x) {
    const float y = line_[at_];
    line_[at_] = x + y * feedback_;
    if (++at_ == line_.size()) at_ = 0;
    return y;
  }

 private:
  std::vector<float> line_;
  size_t at_ = 0;
  float feedback_;
};

}  // namespace hh::sound
