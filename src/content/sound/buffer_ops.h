#pragma once
// Whole-buffer helpers: mixing, fades, levels, clipping.
#include <span>
#include <vector>

#include "content/sound/dsp_common.h"

namespace hh::sound {

// Smooth saturation: odd, monotonic, |y| < 1, close to y = x for small x.
float SoftClip(float x);
void SoftClip(std::span<float> samples, float drive = 1.0f);

// Adds src * gain into dst from `offset` on; whatever would fall past the end is dropped.
void Mix(std::span<float> dst, std::span<const float> src, float gain = 1.0f, size_t offset = 0);
// Same, but the end wraps around to the start: for events placed in a loop.
void MixWrapped(std::span<float> dst, std::span<const float> src, float gain = 1.0f, size_t offset = 0);

void Scale(std::span<float> samples, float gain);
// Raised-cosine ramps over the first / last `length` samples (clamped to the buffer).
void FadeIn(std::span<float> samples, size_t length);
void FadeOut(std::span<float> samples, size_t length);

float Peak(std::span<const float> samples);
float Rms(std::span<const float> samples);
// Scales so that the peak is `peak`; a silent buffer is left alone.
void Normalize(std::span<float> samples, float peak);

std::vector<float> Interleave(std::span<const float> left, std::span<const float> right);

// Runs a filter (anything with float Process(float)) over the buffer in place.
template <class Filter>
void Apply(Filter& filter, std::span<float> samples) {
  for (float& s : samples) s = filter.Process(s);
}

}  // namespace hh::sound
