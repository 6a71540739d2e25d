// Truck sounds: air horn, turn signal relay, air brake, gear lever, impacts, reverse beeper.
#include <array>

#include "content/sound/buffer_ops.h"
#include "content/sound/clip_makers.h"
#include "content/sound/envelope.h"
#include "content/sound/filters.h"
#include "content/sound/oscillator.h"
#include "content/sound/voices.h"

namespace hh::sound::clips {

// Two horn chords a few cents apart; the pitch climbs as the air pressure builds and sags at the end.
std::vector<float> AirHorn(uint64_t seed) {
  Rng rng(seed);
  const float seconds = 1.2f;
  const float gate = 1.05f;
  std::vector<float> out(Samples(seconds));
  const std::array<float, 3> chord = {185.0f, 233.1f, 277.2f};  // F#3 A#3 C#4
  const AdsrParams shape{.attack = 0.04f, .decay = 0.1f, .sustain = 0.85f, .release = 0.14f};
  for (float detune : {-6.0f, 7.0f}) {
    for (float note : chord) {
      Oscillator saw(Waveform::Saw, note, rng.Uniform());
      const float hz = note * CentsToRatio(detune);
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / float(kSampleRate);
        const float pressure =
            0.94f + 0.06f * std::min(1.0f, t / 0.07f) - 0.03f * std::max(0.0f, t - gate) / 0.15f;
        saw.SetFrequency(hz * pressure);
        out[i] += saw.Next() * AdsrLevel(shape, t, gate);
      }
    }
  }
  Biquad bell = Biquad::BandPass(950.0f, 0.8f);
  Biquad body = Biquad::LowPass(2600.0f, 0.7f);
  for (float& s : out) s = 0.7f * bell.Process(s) + 0.3f * body.Process(s);
  Mix(out, NoiseBurst(rng, Biquad::HighPass(2000.0f), 0.03f, 0.1f), 0.3f);
  Normalize(out, 1.0f);
  SoftClip(out, 1.6f);
  FadeOut(out, Samples(0.01f));
  Normalize(out, 0.9f);
  return out;
}

// Relay click on, click off: one blink period of 0.8 s (75 blinks a minute).
std::vector<float> TurnSignal(uint64_t seed) {
  Rng rng(seed);
  std::vector<float> out(Samples(0.8f));
  const std::array<Partial, 3> on = {{{1.0f, 0.6f, 0.008f}, {3.2f, 1.0f, 0.004f}, {6.4f, 0.4f, 0.002f}}};
  const std::array<Partial, 3> off = {{{1.0f, 0.5f, 0.007f}, {2.9f, 0.8f, 0.003f}, {5.7f, 0.3f, 0.002f}}};
  Mix(out, StruckBody(700.0f, on, 0.05f, 0.0002f));
  Mix(out, NoiseBurst(rng, Biquad::HighPass(3000.0f), 0.001f, 0.006f), 0.3f);
  Mix(out, StruckBody(640.0f, off, 0.05f, 0.0002f), 0.7f, Samples(0.4f));
  FadeOut(out, Samples(0.05f));
  Normalize(out, 0.6f);
  return out;
}

// Valve pop, then the hiss of the brake chamber emptying; it darkens as the pressure falls.
std::vector<float> BrakeHiss(uint64_t seed) {
  Rng rng(seed);
  std::vector<float> out(Samples(1.1f));
  Biquad high = Biquad::HighPass(1800.0f);
  Biquad band;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(kSampleRate);
    if (i % 64 == 0) band.Set(FilterType::BandPass, 5500.0f - 2000.0f * std::min(1.0f, t / 0.9f), 0.7f);
    const float white = rng.Bipolar();
    const float env = std::min(1.0f, t / 0.008f) * std::exp(-t / 0.35f);
    out[i] = (0.4f * high.Process(white) + band.Process(white)) * env;
  }
  Mix(out, NoiseBurst(rng, Biquad::BandPass(900.0f, 0.8f), 0.005f, 0.03f), 1.2f);
  FadeOut(out, Samples(0.05f));
  Normalize(out, 0.7f);
  return out;
}

// Lever click, the gearbox thunk, and the detent settling.
std::vector<float> GearClunk(uint64_t seed) {
  Rng rng(seed);
  std::vector<float> out(Samples(0.35f));
  const std::array<Partial, 1> click = {{{1.0f, 1.0f, 0.01f}}};
  const std::array<Partial, 2> thunk = {{{1.0f, 1.0f, 0.06f}, {2.2f, 0.5f, 0.035f}}};
  const std::array<Partial, 2> rattle = {{{1.0f, 0.5f, 0.04f}, {2.1f, 0.3f, 0.03f}}};
  Mix(out, NoiseBurst(rng, Biquad::BandPass(2000.0f, 1.2f), 0.004f, 0.02f), 0.8f);
  Mix(out, StruckBody(1300.0f, click, 0.04f), 0.3f);
  Mix(out, StruckBody(95.0f, thunk, 0.3f), 1.0f, Samples(0.01f));
  Mix(out, StruckBody(780.0f, rattle, 0.15f), 0.3f, Samples(0.012f));
  Mix(out, NoiseBurst(rng, Biquad::BandPass(2400.0f, 1.2f), 0.003f, 0.02f), 0.4f, Samples(0.06f));
  FadeOut(out, Samples(0.03f));
  Normalize(out, 0.8f);
  return out;
}

// A heavy hit: a body thump falling in pitch, a crunch and a little loose-metal rattle.
std::vector<float> ImpactThud(uint64_t seed) {
  Rng rng(seed);
  std::vector<float> out(Samples(0.7f));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(kSampleRate);
    const float hz = 40.0f + 50.0f * std::exp(-t / 0.05f);
    out[i] = std::sin(float(phase) * kTwoPi) * std::min(1.0f, t / 0.002f) * std::exp(-t / 0.12f);
    phase += double(hz) / kSampleRate;
  }
  const std::array<Partial, 3> rattle = {{{1.0f, 0.5f, 0.15f}, {2.34f, 0.35f, 0.1f}, {4.4f, 0.2f, 0.07f}}};
  Mix(out, NoiseBurst(rng, Biquad::LowPass(400.0f), 0.04f, 0.3f), 1.6f);
  Mix(out, NoiseBurst(rng, Biquad::BandPass(1200.0f, 0.9f), 0.02f, 0.12f), 0.5f);
  Mix(out, StruckBody(320.0f, rattle, 0.6f), 0.12f, Samples(0.005f));
  Normalize(out, 1.0f);
  SoftClip(out, 2.0f);
  FadeOut(out, Samples(0.05f));
  Normalize(out, 0.9f);
  return out;
}

// Half a second on, half off, at 1 kHz: the beeper of a reversing machine.
std::vector<float> ReverseBeeper(uint64_t) {
  std::vector<float> out(Samples(1.0f));
  Oscillator square(Waveform::Square, 1000.0f);
  Biquad tone = Biquad::BandPass(1000.0f, 1.5f);
  const float on = 0.5f;
  const AdsrParams shape{.attack = 0.005f, .decay = 0.0f, .sustain = 1.0f, .release = 0.005f};
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(kSampleRate);
    const float x = square.Next();
    out[i] = (0.7f * tone.Process(x) + 0.3f * x) * AdsrLevel(shape, t, on - shape.release);
  }
  Normalize(out, 0.6f);
  return out;
}

}  // namespace hh::sound::clips
