#pragma once
// Two ways to make a buffer loop without a click:
// - MakeSeamlessLoop crossfades material recorded past the loop end into the start;
// - ProcessCircular filters a buffer as if it repeated forever, so the filter's memory at the start
//   is the one it has at the end.
#include <span>
#include <vector>

#include "content/sound/dsp_common.h"

namespace hh::sound {

// Linear keeps correlated (periodic) material at level; EqualPower keeps uncorrelated noise at level.
enum class Crossfade { Linear, EqualPower };

// Returns in.size() / channels - overlap frames: frames [0, overlap) are blended with the `overlap`
// frames past the loop end, so the last output frame runs straight on into the first. The overlap is
// clamped to half the input.
std::vector<float> MakeSeamlessLoop(std::span<const float> in, size_t overlapFrames,
                                    Crossfade crossfade = Crossfade::EqualPower, int channels = 1);

// fn(index, x) -> y is run over the buffer twice; only the second pass is kept. Right for any stable
// filter whose memory is shorter than the buffer, including filters swept by a periodic control.
template <class Fn>
void ProcessCircularIndexed(std::span<float> loop, Fn&& fn) {
  for (size_t i = 0; i < loop.size(); ++i) fn(i, loop[i]);
  for (size_t i = 0; i < loop.size(); ++i) loop[i] = fn(i, loop[i]);
}

template <class Filter>
void ProcessCircular(Filter& filter, std::span<float> loop) {
  ProcessCircularIndexed(loop, [&filter](size_t, float x) { return filter.Process(x); });
}

}  // namespace hh::sound
