#pragma once
// Clips and measurements for the OpenAL back end's tests.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace hh::test {

// OpenAL reads its drivers once per process: the device tests need the null driver before the first
// call. A driver named in the environment is overridden; the tests must not depend on the machine.
inline void UseNullAudioDriver() {
  setenv("ALSOFT_DRIVERS", "null", 1);
}

inline std::shared_ptr<AudioClip> SineClip(float seconds, float hz = 440, int rate = 44100,
                                           float amplitude = 0.5f, std::string name = "sine") {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate;
  const size_t n = size_t(seconds * float(rate));
  clip->samples.resize(n);
  for (size_t i = 0; i < n; ++i)
    clip->samples[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * float(i) / float(rate));
  return clip;
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo frames.
inline float ChannelRms(std::span<const float> stereo, int channel) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = size_t(channel); i < stereo.size(); i += 2, ++n) sum += double(stereo[i]) * stereo[i];
  return n ? float(std::sqrt(sum / double(n))) : 0.0f;
}

inline float Rms(std::span<const float> stereo) {
  return std::sqrt(
      0.5f * (ChannelRms(stereo, 0) * ChannelRms(stereo, 0) + ChannelRms(stereo, 1) * ChannelRms(stereo, 1)));
}

inline int Warnings(const Log& log) {
  return log.Count(LogLevel::Warning);
}

}  // namespace hh::test
