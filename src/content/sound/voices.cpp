/*
 * Synthesises short sounds, each into a fresh buffer sized from its duration. Struck bodies add up
 * decaying sines, bursts shape filtered noise, plucks recirculate a delay line filled with noise,
 * and chirps integrate a gliding frequency. Bursts and plucks draw from the caller's Rng and
 * advance it, so the order of calls affects their samples.
 */
#include "content/sound/voices.h"

#include <algorithm>

#include "content/sound/buffer_ops.h"
#include "content/sound/oscillator.h"

namespace hh::sound {

namespace {

float Attack(float t, float attackSeconds) {
  return attackSeconds > 0.0f ? std::min(1.0f, t / attackSeconds) : 1.0f;
}

// First-order allpass: tunes the string's loop between whole samples.
struct Allpass {
  float c = 0.0f, x1 = 0.0f, y1 = 0.0f;
  float Process(float x) {
    const float y = c * x + x1 - c * y1;
    x1 = x;
    y1 = y;
    return y;
  }
};

}  // namespace

std::vector<float> StruckBody(float baseHz, std::span<const Partial> partials, float seconds,
                              float attackSeconds) {
  std::vector<float> out(Samples(seconds));
  for (const Partial& p : partials) {
    const float w = kTwoPi * baseHz * p.ratio / float(kSampleRate);
    // Recursive rotation keeps the sines cheap; the decay rides on the same multiply.
    const float fall = std::exp(-1.0f / (p.decay * float(kSampleRate)));
    // (re, im) is a unit vector turned by w radians per sample. It starts at angle 0, so im, the
    // sine that is heard, starts from silence.
    float re = 1.0f, im = 0.0f, env = p.gain;
    const float cw = std::cos(w), sw = std::sin(w);
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] += im * env * Attack(float(i) / float(kSampleRate), attackSeconds);
      const float nre = re * cw - im * sw;
      im = re * sw + im * cw;
      re = nre;
      env *= fall;
    }
  }
  return out;
}

std::vector<float> NoiseBurst(Rng& rng, Biquad filter, float decaySeconds, float seconds,
                              float attackSeconds) {
  std::vector<float> out(Samples(seconds));
  const float fall = std::exp(-1.0f / (decaySeconds * float(kSampleRate)));
  float env = 1.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    // The filter was passed by value, so its memory changes here without touching the caller's
    // copy.
    out[i] = filter.Process(rng.Bipolar()) * env * Attack(float(i) / float(kSampleRate), attackSeconds);
    env *= fall;
  }
  return out;
}

std::vector<float> Pluck(Rng& rng, float hz, float seconds, float brightness, float decaySeconds) {
  const float period = float(kSampleRate) / std::max(hz, 20.0f);
  // Subtracting 0.55 here but 0.5 below keeps fraction at 0.05 or more for periods from 2.55
  // samples up, so the allpass coefficient stays below 1. A period of 100 gives length 99,
  // fraction 0.5 and coefficient 1/3.
  const size_t length = size_t(std::max(2.0f, std::floor(period - 0.55f)));
  const float fraction = period - 0.5f - float(length);
  Allpass tune{(1.0f - fraction) / (1.0f + fraction)};

  std::vector<float> line(length);
  OnePole pick = OnePole::LowPass(800.0f + 7000.0f * std::clamp(brightness, 0.0f, 1.0f));
  float mean = 0.0f;
  for (float& s : line) mean += (s = pick.Process(rng.Bipolar()));
  mean /= float(length);
  // Averaging neighbours passes a constant unchanged, so an offset left in the line would fade
  // only through loss and linger under the note.
  for (float& s : line) s -= mean;

  // Applied about hz times a second, so the gain falls to 0.001 over decaySeconds: 100 Hz and 1 s
  // give about 0.933 per pass.
  const float loss = std::pow(0.001f, 1.0f / (std::max(decaySeconds, 0.01f) * hz));
  std::vector<float> out(Samples(seconds));
  size_t at = 0;
  for (float& o : out) {
    const size_t next = at + 1 == length ? 0 : at + 1;
    o = line[at];
    line[at] = tune.Process(loss * 0.5f * (line[at] + line[next]));
    at = next;
  }
  FadeIn(out, Samples(0.0015f));  // a pick, not a click
  FadeOut(out, Samples(0.005f));
  return out;
}

std::vector<float> Chirp(float fromHz, float toHz, float seconds, float vibratoHz, float vibratoRatio) {
  std::vector<float> out(Samples(seconds));
  if (out.empty()) return out;
  double phase = 0.0;
  const float n = float(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const float u = float(i) / n;
    // Moves by equal ratios in equal times: from 2000 to 4000 Hz the midpoint is about 2828 Hz.
    // Both pitches must be positive.
    float hz = fromHz * std::pow(toHz / fromHz, u);
    hz *= 1.0f + vibratoRatio * std::sin(kTwoPi * vibratoHz * float(i) / float(kSampleRate));
    out[i] = std::sin(float(phase) * kTwoPi) * std::sin(kPi * u);
    // Summing the phase keeps the sine continuous while hz changes; wrapping it keeps the float
    // conversion precise.
    phase += double(hz) / kSampleRate;
    phase -= std::floor(phase);
  }
  return out;
}

}  // namespace hh::sound
