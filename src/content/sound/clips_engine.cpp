// Diesel engine loops: a combustion pulse per firing, low harmonics of the firing and half orders,
// injector clatter and intake noise. Every part repeats exactly within one second, so the loop has
// no seam at all; the pitch stays exact for rpm = recorded rpm * playback pitch.
#include <array>

#include "content/sound/buffer_ops.h"
#include "content/sound/clip_makers.h"
#include "content/sound/engine_sound.h"
#include "content/sound/noise.h"
#include "content/sound/seamless_loop.h"
#include "content/sound/voices.h"

namespace hh::sound::clips {

namespace {

struct EngineVoice {
  float rpm;
  float pulseRise;              // seconds: rise of one combustion pressure pulse
  float exhaustHz;              // muffler low-pass on the pulse train
  float roughness;              // cylinder-to-cylinder level spread
  float clatter;                // injector knock level
  float intakeNoise;            // broadband breathing level
  float turboHz;                // 0 = no whistle
  float drive;                  // saturation before the final level
  std::array<float, 6> orders;  // gains at 0.5, 1, 1.5, 2, 3, 4 times the firing frequency
};

constexpr std::array<float, 6> kOrderRatios = {0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f};

std::vector<float> PulseShape(float rise) {
  std::vector<float> pulse(Samples(rise * 10.0f));
  for (size_t i = 0; i < pulse.size(); ++i) {
    const float u = float(i) / (rise * float(kSampleRate));
    pulse[i] = u * std::exp(1.0f - u);
  }
  const std::array<Partial, 2> block = {{{1.0f, 0.35f, 0.012f}, {3.1f, 0.15f, 0.005f}}};
  Mix(pulse, StruckBody(140.0f, block, rise * 10.0f));
  return pulse;
}

void AddCombustion(std::vector<float>& loop, const EngineVoice& v, Rng& rng) {
  const size_t firings = size_t(std::lround(FiringFrequency(v.rpm)));  // one-second loop
  const float period = float(loop.size()) / float(firings);
  std::array<float, kEngineCylinders> cylinder{};
  for (float& g : cylinder) g = 1.0f - v.roughness * rng.Uniform();

  std::vector<float> pulses(loop.size());
  const std::vector<float> pulse = PulseShape(v.pulseRise);
  for (size_t k = 0; k < firings; ++k) {
    // Offset by one loop so an early jitter on the first firing still wraps to the end.
    const size_t at = size_t(std::lround(float(k + firings) * period + rng.Bipolar() * 0.004f * period));
    const float gain = cylinder[k % cylinder.size()] * (1.0f + 0.05f * rng.Bipolar());
    MixWrapped(pulses, pulse, gain, at);
    const auto knock =
        NoiseBurst(rng, Biquad::BandPass(1800.0f + 600.0f * rng.Uniform(), 1.5f), 0.0025f, 0.015f);
    MixWrapped(loop, knock, v.clatter * gain, at + Samples(0.0008f));
  }
  Biquad muffler = Biquad::LowPass(v.exhaustHz, 0.8f);
  ProcessCircular(muffler, pulses);
  Normalize(pulses, 1.0f);
  Mix(loop, pulses, 1.0f);
}

void AddOrders(std::vector<float>& loop, const EngineVoice& v, Rng& rng) {
  const float firing = FiringFrequency(v.rpm);
  for (size_t o = 0; o < kOrderRatios.size(); ++o) {
    const float w = kTwoPi * firing * kOrderRatios[o] / float(kSampleRate);
    const float phase = kTwoPi * rng.Uniform();
    for (size_t i = 0; i < loop.size(); ++i) loop[i] += v.orders[o] * std::sin(w * float(i) + phase);
  }
}

void AddIntake(std::vector<float>& loop, const EngineVoice& v, Rng& rng) {
  const float firing = FiringFrequency(v.rpm);
  std::vector<float> noise(loop.size());
  for (float& s : noise) s = rng.Bipolar();
  Biquad band = Biquad::BandPass(700.0f, 0.7f);
  ProcessCircular(band, noise);
  for (size_t i = 0; i < loop.size(); ++i) {
    const float breath = 0.6f + 0.4f * std::cos(kTwoPi * firing * float(i) / float(kSampleRate));
    loop[i] += v.intakeNoise * breath * noise[i];
  }
  if (v.turboHz <= 0.0f) return;
  for (size_t i = 0; i < loop.size(); ++i) {
    const float t = float(i) / float(kSampleRate);
    loop[i] += 0.03f * (1.0f + 0.3f * std::sin(kTwoPi * t)) * std::sin(kTwoPi * v.turboHz * t);
  }
}

std::vector<float> Engine(const EngineVoice& v, uint64_t seed) {
  Rng rng(seed);
  std::vector<float> loop(Samples(1.0f));  // whole cycles of every order
  AddCombustion(loop, v, rng);
  AddOrders(loop, v, rng);
  AddIntake(loop, v, rng);
  OnePole dcBlock = OnePole::HighPass(20.0f);
  ProcessCircular(dcBlock, loop);
  Normalize(loop, 1.0f);
  SoftClip(loop, v.drive);
  Normalize(loop, 0.8f);
  return loop;
}

}  // namespace

std::vector<float> EngineIdle(uint64_t seed) {
  return Engine({.rpm = kEngineIdleRpm,
                 .pulseRise = 0.0012f,
                 .exhaustHz = 260.0f,
                 .roughness = 0.45f,
                 .clatter = 0.4f,
                 .intakeNoise = 0.05f,
                 .turboHz = 0.0f,
                 .drive = 0.9f,
                 .orders = {0.12f, 0.45f, 0.1f, 0.15f, 0.08f, 0.04f}},
                seed);
}

std::vector<float> EngineLoad(uint64_t seed) {
  return Engine({.rpm = kEngineLoadRpm,
                 .pulseRise = 0.0007f,
                 .exhaustHz = 700.0f,
                 .roughness = 0.2f,
                 .clatter = 0.5f,
                 .intakeNoise = 0.15f,
                 .turboHz = 2900.0f,
                 .drive = 2.2f,
                 .orders = {0.1f, 0.45f, 0.1f, 0.2f, 0.15f, 0.1f}},
                seed);
}

}  // namespace hh::sound::clips
