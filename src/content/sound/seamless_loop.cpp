/*
 * Shortens a buffer by the overlap and blends the part cut off the end into the start.
 */
#include "content/sound/seamless_loop.h"

#include <algorithm>

namespace hh::sound {

std::vector<float> MakeSeamlessLoop(std::span<const float> in, size_t overlapFrames, Crossfade crossfade,
                                    int channels) {
  const size_t ch = size_t(std::max(channels, 1));
  const size_t frames = in.size() / ch;
  // At most half, so the head and tail regions stay apart: 10 frames with an overlap of 8 give 5,
  // leaving a loop of 5.
  const size_t overlap = std::min(overlapFrames, frames / 2);
  const size_t loopFrames = frames - overlap;
  std::vector<float> out(in.begin(), in.begin() + std::ptrdiff_t(loopFrames * ch));
  for (size_t f = 0; f < overlap; ++f) {
    // Sampled at half steps, so the weights are symmetric: an overlap of 4 gives 0.125, 0.375,
    // 0.625 and 0.875.
    const float t = (float(f) + 0.5f) / float(overlap);
    float head = t;  // weight of the loop's own start
    float tail = 1.0f - t;
    if (crossfade == Crossfade::EqualPower) {
      head = std::sin(0.5f * kPi * t);
      tail = std::cos(0.5f * kPi * t);
    }
    for (size_t c = 0; c < ch; ++c) {
      out[f * ch + c] = in[f * ch + c] * head + in[(loopFrames + f) * ch + c] * tail;
    }
  }
  return out;
}

}  // namespace hh::sound
