/*
 * Plain loops over sample buffers that the caller owns. All but Interleave, Peak and Rms change
 * the buffer in place, and empty buffers are accepted throughout.
 */
#include "content/sound/buffer_ops.h"

#include <algorithm>

namespace hh::sound {

float SoftClip(float x) {
  return std::tanh(x);
}

void SoftClip(std::span<float> samples, float drive) {
  for (float& s : samples) s = SoftClip(s * drive);
}

void Mix(std::span<float> dst, std::span<const float> src, float gain, size_t offset) {
  // Without this return, dst.size() - offset would wrap to a huge unsigned count.
  if (offset >= dst.size()) return;
  const size_t count = std::min(src.size(), dst.size() - offset);
  for (size_t i = 0; i < count; ++i) dst[offset + i] += src[i] * gain;
}

void MixWrapped(std::span<float> dst, std::span<const float> src, float gain, size_t offset) {
  if (dst.empty()) return;
  // An offset past the end is folded back: 23 in a buffer of 10 starts at 3. A source longer than
  // dst goes round more than once.
  size_t at = offset % dst.size();
  for (float s : src) {
    dst[at] += s * gain;
    if (++at == dst.size()) at = 0;
  }
}

void Scale(std::span<float> samples, float gain) {
  for (float& s : samples) s *= gain;
}

void FadeIn(std::span<float> samples, size_t length) {
  length = std::min(length, samples.size());
  for (size_t i = 0; i < length; ++i) {
    // For a length of 4 the weights are 0, 0.15, 0.5 and 0.85; the sample after the ramp is the
    // first at full level.
    samples[i] *= 0.5f - 0.5f * std::cos(kPi * float(i) / float(length));
  }
}

void FadeOut(std::span<float> samples, size_t length) {
  length = std::min(length, samples.size());
  const size_t start = samples.size() - length;
  for (size_t i = 0; i < length; ++i) {
    // Using i + 1 makes the very last weight 0, the mirror image of FadeIn.
    samples[start + i] *= 0.5f + 0.5f * std::cos(kPi * float(i + 1) / float(length));
  }
}

float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

float Rms(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  // Summed in double so that small squares are not lost in a long buffer.
  for (float s : samples) sum += double(s) * s;
  return float(std::sqrt(sum / double(samples.size())));
}

void Normalize(std::span<float> samples, float peak) {
  const float current = Peak(samples);
  if (current > 0.0f) Scale(samples, peak / current);
}

std::vector<float> Interleave(std::span<const float> left, std::span<const float> right) {
  // The longer channel's extra samples are dropped.
  const size_t frames = std::min(left.size(), right.size());
  std::vector<float> out(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    out[2 * i] = left[i];
    out[2 * i + 1] = right[i];
  }
  return out;
}

}  // namespace hh::sound
