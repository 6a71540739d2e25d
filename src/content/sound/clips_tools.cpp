// Garage and machine sounds: paint spray, fitting a part, a hydraulic cylinder sliding.
#include <array>

#include "content/sound/buffer_ops.h"
#include "content/sound/clip_makers.h"
#include "content/sound/envelope.h"
#include "content/sound/filters.h"
#include "content/sound/noise.h"
#include "content/sound/seamless_loop.h"
#include "content/sound/voices.h"

namespace hh::sound::clips {

// Nozzle pop, then a bright hiss that flutters a little as the can empties.
std::vector<float> Spray(uint64_t seed) {
  Rng rng(seed);
  std::vector<float> out(Samples(0.9f));
  Biquad high = Biquad::HighPass(2500.0f);
  Biquad band = Biquad::BandPass(6500.0f, 0.8f);
  OnePole flutter = OnePole::LowPass(12.0f);
  const AdsrParams shape{.attack = 0.03f, .decay = 0.1f, .sustain = 0.8f, .release = 0.15f};
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(kSampleRate);
    const float white = rng.Bipolar();
    const float hiss = 0.5f * high.Process(white) + band.Process(white);
    const float wobble = 1.0f + 2.0f * flutter.Process(rng.Bipolar());
    out[i] = hiss * wobble * AdsrLevel(shape, t - 0.02f, 0.7f);
  }
  Mix(out, NoiseBurst(rng, Biquad::BandPass(1200.0f, 1.2f), 0.006f, 0.03f), 0.6f);
  FadeOut(out, Samples(0.02f));
  Normalize(out, 0.6f);
  return out;
}

// A ratchet wound a few notches, then the part clanks home.
std::vector<float> Fitting(uint64_t seed) {
  Rng rng(seed);
  std::vector<float> out(Samples(0.8f));
  const std::array<Partial, 2> pawl = {{{1.0f, 0.6f, 0.006f}, {1.63f, 0.3f, 0.004f}}};
  for (int k = 0; k < 7; ++k) {
    const float at = 0.045f * float(k) + 0.004f * rng.Bipolar() + 0.005f;
    const float gain = 0.7f + 0.3f * rng.Uniform();
    Mix(out, NoiseBurst(rng, Biquad::BandPass(4000.0f, 1.5f), 0.0025f, 0.02f), gain, Samples(at));
    Mix(out, StruckBody(2900.0f + 200.0f * rng.Bipolar(), pawl, 0.03f), gain * 0.5f, Samples(at));
  }
  const std::array<Partial, 5> clank = {{{1.0f, 1.0f, 0.18f},
                                         {2.32f, 0.6f, 0.12f},
                                         {3.86f, 0.4f, 0.08f},
                                         {5.3f, 0.25f, 0.05f},
                                         {7.1f, 0.15f, 0.04f}}};
  const std::array<Partial, 1> thud = {{{1.0f, 1.0f, 0.04f}}};
  const size_t hit = Samples(0.36f);
  Mix(out, StruckBody(420.0f, clank, 0.44f), 0.8f, hit);
  Mix(out, StruckBody(110.0f, thud, 0.2f), 0.9f, hit);
  Mix(out, NoiseBurst(rng, Biquad::LowPass(5000.0f), 0.008f, 0.05f), 0.8f, hit);
  FadeOut(out, Samples(0.05f));
  Normalize(out, 0.75f);
  return out;
}

namespace {

// Pump whine with a slow vibrato. Every partial and the vibrato repeat a whole number of times per
// loop, so the whine is seamless by itself.
void AddWhine(std::vector<float>& loop, float seconds) {
  const float base = 310.0f;
  const float vibratoHz = 9.0f / seconds;  // whole cycles per loop
  const std::array<float, 3> gains = {1.0f, 0.4f, 0.2f};
  for (size_t i = 0; i < loop.size(); ++i) {
    const float t = float(i) / float(kSampleRate);
    const float wobble = std::cos(kTwoPi * vibratoHz * t);
    const float swell = 0.8f + 0.2f * std::sin(kTwoPi * t / seconds * 3.0f);
    float v = 0.0f;
    for (size_t h = 0; h < gains.size(); ++h) {
      const float hz = base * float(h + 1);
      const float phase = kTwoPi * hz * t - 0.003f * hz / vibratoHz * wobble;
      v += gains[h] * std::sin(phase);
    }
    loop[i] += 0.25f * swell * v;
  }
}

// Seal friction: band noise with a stick-slip flutter; recorded past the loop end and crossfaded.
std::vector<float> Friction(Rng& rng, size_t loopFrames, size_t overlap) {
  std::vector<float> raw(loopFrames + overlap);
  Biquad band = Biquad::BandPass(900.0f, 1.2f);
  Biquad fluid = Biquad::HighPass(5000.0f);
  BrownNoise rumble(rng.NextU64());
  OnePole stick = OnePole::LowPass(9.0f);
  for (float& s : raw) {
    const float white = rng.Bipolar();
    const float grip = 0.6f + 3.0f * std::fabs(stick.Process(rng.Bipolar()));
    s = grip * band.Process(white) * 0.6f + 0.08f * fluid.Process(white) + 0.15f * rumble.Next();
  }
  return MakeSeamlessLoop(raw, overlap, Crossfade::EqualPower);
}

}  // namespace

std::vector<float> Sliding(uint64_t seed) {
  Rng rng(seed);
  const float seconds = 2.0f;
  const size_t frames = Samples(seconds);
  std::vector<float> loop = Friction(rng, frames, Samples(0.15f));
  AddWhine(loop, seconds);
  Normalize(loop, 0.6f);
  return loop;
}

}  // namespace hh::sound::clips
