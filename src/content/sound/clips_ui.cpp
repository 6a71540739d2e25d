// Interface sounds: click, purchase, refusal, counting tick.
#include <array>

#include "content/sound/buffer_ops.h"
#include "content/sound/clip_makers.h"
#include "content/sound/envelope.h"
#include "content/sound/filters.h"
#include "content/sound/oscillator.h"
#include "content/sound/voices.h"

namespace hh::sound::clips {

std::vector<float> UiClick(uint64_t seed) {
  Rng rng(seed);
  std::vector<float> out(Samples(0.04f));
  const std::array<Partial, 2> tick = {{{1.0f, 1.0f, 0.004f}, {1.78f, 0.4f, 0.0025f}}};
  // The body is asked for 0.04 s, the full length of the clip.
  Mix(out, StruckBody(1800.0f, tick, 0.04f, 0.0002f));
  Mix(out, NoiseBurst(rng, Biquad::HighPass(3000.0f), 0.0015f, 0.01f), 0.5f);
  // The fade comes before Normalize, so the peak is measured on what is left after it.
  FadeOut(out, Samples(0.005f));
  Normalize(out, 0.5f);
  return out;
}

// The register drawer ("cha") and its bell ("ching").
std::vector<float> Purchase(uint64_t seed) {
  Rng rng(seed);
  std::vector<float> out(Samples(0.9f));
  const std::array<Partial, 2> drawer = {{{1.0f, 0.8f, 0.03f}, {2.4f, 0.3f, 0.015f}}};
  Mix(out, StruckBody(180.0f, drawer, 0.15f));
  Mix(out, NoiseBurst(rng, Biquad::BandPass(3000.0f, 0.9f), 0.025f, 0.12f), 1.2f);
  // A second, slightly higher and weaker burst 0.06 s after the first gives the drawer its double
  // rattle. It draws fresh values from rng, so the noise differs.
  Mix(out, NoiseBurst(rng, Biquad::BandPass(3600.0f, 0.9f), 0.018f, 0.1f), 0.7f, Samples(0.06f));
  // One partial table serves both bell notes. Their start and length add up to the 0.9 s clip:
  // 0.13 + 0.77 and 0.18 + 0.72. Moving a start means adjusting its length too.
  const std::array<Partial, 5> bell = {{{1.0f, 1.0f, 0.45f},
                                        {2.0f, 0.5f, 0.3f},
                                        {2.76f, 0.35f, 0.22f},
                                        {4.07f, 0.2f, 0.12f},
                                        {5.4f, 0.12f, 0.08f}}};
  Mix(out, StruckBody(1318.5f, bell, 0.77f), 0.6f, Samples(0.13f));
  Mix(out, StruckBody(1760.0f, bell, 0.72f), 0.45f, Samples(0.18f));
  FadeOut(out, Samples(0.08f));
  Normalize(out, 0.7f);
  return out;
}

// Two low, beating buzzes: plainly "no".
std::vector<float> Refusal(uint64_t) {
  std::vector<float> out(Samples(0.44f));
  const AdsrParams shape{.attack = 0.005f, .decay = 0.05f, .sustain = 0.8f, .release = 0.02f};
  for (float start : {0.0f, 0.22f}) {
    // Oscillators and filter are rebuilt for each buzz, so both start from the same state and
    // sound identical. 98 and 103.5 Hz beat at 5.5 Hz, about one full beat within a 0.18 s buzz.
    Oscillator square(Waveform::Square, 98.0f);
    Oscillator pulse(Waveform::Pulse, 103.5f);
    pulse.SetPulseWidth(0.3f);
    Biquad tone = Biquad::LowPass(1500.0f, 0.9f);
    std::vector<float> buzz(Samples(0.18f));
    for (size_t i = 0; i < buzz.size(); ++i) {
      // The 0.16 s gate plus 0.02 s release exactly fills the buzz, so it ends near zero without a
      // FadeOut. Starts 0.22 s apart leave 0.04 s of silence after each buzz.
      const float env = AdsrLevel(shape, float(i) / float(kSampleRate), 0.16f);
      buzz[i] = tone.Process(0.5f * square.Next() + 0.4f * pulse.Next()) * env;
    }
    Mix(out, buzz, 1.0f, Samples(start));
  }
  SoftClip(out, 1.5f);
  Normalize(out, 0.6f);
  return out;
}

// One tick per loop: looped while a number counts up, it ticks about 16 times a second.
std::vector<float> CountingTick(uint64_t seed) {
  Rng rng(seed);
  // The clip length sets the tick rate when looped: 1 / 0.06 s is about 16.7 per second.
  std::vector<float> out(Samples(0.06f));
  const std::array<Partial, 2> tick = {{{1.0f, 1.0f, 0.003f}, {1.42f, 0.5f, 0.002f}}};
  Mix(out, StruckBody(3600.0f, tick, 0.05f, 0.0003f));
  Mix(out, NoiseBurst(rng, Biquad::BandPass(6000.0f, 1.0f), 0.001f, 0.008f), 0.3f);
  // The fade covers the last third of the clip, so the loop restarts from silence.
  FadeOut(out, Samples(0.02f));
  Normalize(out, 0.4f);
  return out;
}

}  // namespace hh::sound::clips
