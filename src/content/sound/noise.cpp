/*
 * Recursive filters that colour white noise one sample at a time; each call advances the filter's
 * state, so samples must go through in order.
 */
#include "content/sound/noise.h"

namespace hh::sound {

float PinkFilter::Process(float white) {
  b_[0] = 0.99886f * b_[0] + white * 0.0555179f;
  b_[1] = 0.99332f * b_[1] + white * 0.0750759f;
  b_[2] = 0.96900f * b_[2] + white * 0.1538520f;
  b_[3] = 0.86650f * b_[3] + white * 0.3104856f;
  b_[4] = 0.55000f * b_[4] + white * 0.5329522f;
  b_[5] = -0.7616f * b_[5] - white * 0.0168980f;
  const float pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362f;
  // Stored after the sum, so this term reaches the output one sample later.
  b_[6] = white * 0.115926f;
  return pink * 0.25f;
}

float BrownFilter::Process(float white) {
  // Leak time constant ~10 ms: deep bass without a DC wander.
  state_ = 0.9977f * state_ + 0.0678f * white;
  return state_;
}

}  // namespace hh::sound
