// Loopable ambience: rain (stereo) and a forest with wind and a few birds. Beds are filtered
// circularly and events are placed with wrap-around, so both loops are seamless by construction.
#include <array>

#include "content/sound/buffer_ops.h"
#include "content/sound/clip_makers.h"
#include "content/sound/filters.h"
#include "content/sound/noise.h"
#include "content/sound/seamless_loop.h"
#include "content/sound/voices.h"

namespace hh::sound::clips {

namespace {

// Takes one draw per sample from the caller's generator, so a change in length also changes what
// is drawn after it.
std::vector<float> WhiteBuffer(Rng& rng, size_t frames) {
  std::vector<float> out(frames);
  for (float& s : out) s = rng.Bipolar();
  return out;
}

// Shared noise in both channels keeps the bed wide but not hollow.
std::vector<float> RainChannel(Rng& rng, std::span<const float> commonWhite) {
  std::vector<float> out = WhiteBuffer(rng, commonWhite.size());
  // Both channels get the same common part. In power it is 0.16 against 0.36 for the channel's own
  // noise, so the two beds correlate by about 0.3.
  for (size_t i = 0; i < out.size(); ++i) out[i] = 0.6f * out[i] + 0.4f * commonWhite[i];
  PinkFilter pink;
  Biquad high = Biquad::HighPass(300.0f);
  Biquad low = Biquad::LowPass(8000.0f);
  // The lambda holds the filters by reference, so their state carries on from sample to sample.
  ProcessCircularIndexed(out, [&](size_t, float x) { return low.Process(high.Process(pink.Process(x))); });
  // Halves the bed only; the drops and splashes mixed in below keep their own gains.
  Scale(out, 0.5f);

  const float seconds = float(out.size()) / float(kSampleRate);
  // At four seconds this makes 880 drops per channel, drawn separately for left and right.
  for (int k = 0; k < int(220.0f * seconds); ++k) {
    const std::array<Partial, 1> drop = {{{1.0f, 1.0f, rng.Uniform(0.001f, 0.003f)}}};
    const float loud = rng.Uniform();
    // The fourth power keeps most drops faint and a few loud: 0.5 gives about 0.046, while 1 gives
    // 0.28.
    const float gain = 0.03f + 0.25f * loud * loud * loud * loud;
    MixWrapped(out, StruckBody(rng.Uniform(1500.0f, 6000.0f), drop, 0.012f, 0.0001f), gain,
               size_t(rng.Below(int(out.size()))));
  }
  for (int k = 0; k < int(25.0f * seconds); ++k) {
    const auto splash = NoiseBurst(rng, Biquad::BandPass(rng.Uniform(800.0f, 1600.0f), 1.2f), 0.006f, 0.03f);
    MixWrapped(out, splash, rng.Uniform(0.1f, 0.3f), size_t(rng.Below(int(out.size()))));
  }
  return out;
}

// Slow gusting, periodic in the loop: sums of whole cycles per loop.
float Gust(float t, float seconds, const std::array<float, 3>& phase) {
  const float u = kTwoPi * t / seconds;
  // The factors 1, 3 and 5 must stay whole numbers, or the gust would jump where the loop
  // restarts.
  const float g = 0.6f * std::sin(u + phase[0]) + 0.3f * std::sin(3.0f * u + phase[1]) +
                  0.1f * std::sin(5.0f * u + phase[2]);
  // The three weights add up to 1, so g stays within -1 to 1 and the result within 0 to 1.
  return 0.5f + 0.5f * g;
}

std::vector<float> Wind(Rng& rng, size_t frames, const std::array<float, 3>& phase) {
  std::vector<float> out = WhiteBuffer(rng, frames);
  const float seconds = float(frames) / float(kSampleRate);
  BrownFilter brown;
  Biquad band;
  ProcessCircularIndexed(out, [&](size_t i, float x) {
    const float gust = Gust(float(i) / float(kSampleRate), seconds, phase);
    // The centre moves from 300 to 600 Hz with the gust, 450 at the midpoint. Gusts change slowly,
    // so setting the filter every 32 samples is enough and spares the work on the others.
    if (i % 32 == 0) band.Set(FilterType::BandPass, 300.0f + 300.0f * gust, 0.6f);
    return band.Process(brown.Process(x)) * (0.4f + 0.6f * gust);
  });
  return out;
}

std::vector<float> Leaves(Rng& rng, size_t frames, const std::array<float, 3>& phase) {
  std::vector<float> out = WhiteBuffer(rng, frames);
  // A second noise, smoothed to below about 6 Hz, becomes a slow random level for the rustle.
  std::vector<float> flutter = WhiteBuffer(rng, frames);
  OnePole slow = OnePole::LowPass(6.0f);
  ProcessCircular(slow, flutter);
  Biquad high = Biquad::HighPass(2500.0f);
  ProcessCircular(high, out);
  const float seconds = float(frames) / float(kSampleRate);
  for (size_t i = 0; i < frames; ++i) {
    const float gust = Gust(float(i) / float(kSampleRate), seconds, phase);
    // The phases are those given to Wind, so leaves swell with the same gusts. Squaring makes them
    // fade faster than the wind: a gust of 0.5 leaves a quarter. The 0.3 keeps some rustle when
    // the flutter passes through zero.
    out[i] *= gust * gust * (0.3f + 6.0f * std::fabs(flutter[i]));
  }
  return out;
}

std::vector<float> BirdCall(Rng& rng, int kind) {
  // The call must fit in 0.8 seconds, since Mix drops the rest. Five tweets end at 0.59 and the
  // second whistle at 0.63.
  std::vector<float> call(Samples(0.8f));
  switch (kind % 3) {
    case 0: {  // a few rising tweets
      const int count = 3 + rng.Below(3);
      const float from = rng.Uniform(3000.0f, 3500.0f), to = rng.Uniform(4200.0f, 4800.0f);
      for (int k = 0; k < count; ++k) Mix(call, Chirp(from, to, 0.07f), 1.0f, Samples(0.13f * float(k)));
      break;
    }
    case 1:  // two-note whistle
      Mix(call, Chirp(4000.0f, 3900.0f, 0.28f));
      Mix(call, Chirp(3300.0f, 3250.0f, 0.3f, 30.0f, 0.01f), 1.0f, Samples(0.33f));
      break;
    default:  // trill
      Mix(call, Chirp(4600.0f, 4400.0f, 0.6f, 28.0f, 0.06f));
      break;
  }
  return call;
}

}  // namespace

std::vector<float> Rain(uint64_t seed) {
  Rng rng(seed);
  // Drawn once and passed to both channels, which is what ties them together.
  const std::vector<float> common = WhiteBuffer(rng, Samples(4.0f));
  const std::vector<float> left = RainChannel(rng, common);
  const std::vector<float> right = RainChannel(rng, common);
  std::vector<float> out = Interleave(left, right);
  // Normalized after interleaving, so both channels get one gain and keep their balance.
  Normalize(out, 0.5f);
  return out;
}

std::vector<float> Forest(uint64_t seed) {
  Rng rng(seed);
  const size_t frames = Samples(8.0f);
  const std::array<float, 3> phase = {kTwoPi * rng.Uniform(), kTwoPi * rng.Uniform(), kTwoPi * rng.Uniform()};
  std::vector<float> out = Wind(rng, frames, phase);
  Normalize(out, 1.0f);
  std::vector<float> leaves = Leaves(rng, frames, phase);
  // Wind and leaves are both brought to a peak of 1 first, so 0.15 is the true ratio of their
  // peaks.
  Normalize(leaves, 1.0f);
  Mix(out, leaves, 0.15f);
  const int birds = 4 + rng.Below(3);
  for (int b = 0; b < birds; ++b) {
    // Spread the calls over the loop so they do not bunch up.
    const float at = (float(b) + rng.Uniform(0.1f, 0.7f)) * 8.0f / float(birds);
    MixWrapped(out, BirdCall(rng, b + rng.Below(3)), rng.Uniform(0.08f, 0.16f), Samples(at));
  }
  Normalize(out, 0.5f);
  return out;
}

}  // namespace hh::sound::clips
