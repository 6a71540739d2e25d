// Menu music: eight bars at 80 bpm (24 s) over a Cmaj7-Am7-Fmaj7-G progression, with a bass line,
// a soft saw pad and a plucked melody with a dotted-eighth echo. Every note is placed with
// wrap-around and every bus is filtered circularly, so the tails of bar 8 ring on into bar 1.
#include <array>

#include "content/sound/buffer_ops.h"
#include "content/sound/clip_makers.h"
#include "content/sound/delay.h"
#include "content/sound/envelope.h"
#include "content/sound/filters.h"
#include "content/sound/oscillator.h"
#include "content/sound/seamless_loop.h"
#include "content/sound/voices.h"

namespace hh::sound::clips {

namespace {

constexpr float kEighth = 60.0f / 80.0f / 2.0f;
constexpr int kEighthsPerBar = 8;
constexpr float kBar = kEighth * kEighthsPerBar;

struct Chord {
  int bass;                // MIDI root of the bass line
  std::array<int, 4> pad;  // MIDI voicing
};

constexpr std::array<Chord, 8> kProgression = {{
    {48, {55, 59, 60, 64}},  // Cmaj7
    {45, {55, 57, 60, 64}},  // Am7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {43, {55, 59, 62, 67}},  // G
    {48, {55, 59, 60, 64}},  // Cmaj7
    {45, {55, 57, 60, 64}},  // Am7
    {50, {53, 57, 60, 62}},  // Dm7
    {43, {53, 55, 59, 62}},  // G7
}};

struct Step {
  int eighth;  // from the start of the bar
  int note;    // bass: semitones above the root; melody: MIDI note
  int length;  // eighths
};

// The lengths add up to eight eighths (3+1+2+1+1), so the line fills the bar without rests. Over a
// root of 48 it plays 48, 48, 55, 60, 55.
constexpr std::array<Step, 5> kBassPattern = {{{0, 0, 3}, {3, 0, 1}, {4, 7, 2}, {6, 12, 1}, {7, 7, 1}}};

struct MelodyNote {
  int bar;
  Step step;
};

constexpr std::array<MelodyNote, 37> kMelody = {{
    {0, {0, 76, 2}}, {0, {2, 79, 1}}, {0, {3, 81, 1}}, {0, {4, 79, 2}}, {0, {6, 76, 2}}, {1, {0, 72, 2}},
    {1, {2, 76, 2}}, {1, {4, 74, 1}}, {1, {5, 72, 1}}, {1, {6, 69, 2}}, {2, {0, 69, 2}}, {2, {2, 72, 1}},
    {2, {3, 76, 1}}, {2, {4, 77, 2}}, {2, {6, 76, 2}}, {3, {0, 74, 2}}, {3, {2, 71, 2}}, {3, {4, 74, 2}},
    {3, {6, 79, 2}}, {4, {0, 79, 1}}, {4, {1, 76, 1}}, {4, {2, 79, 2}}, {4, {4, 84, 2}}, {4, {6, 83, 2}},
    {5, {0, 81, 2}}, {5, {2, 76, 2}}, {5, {4, 79, 2}}, {5, {6, 76, 2}}, {6, {0, 77, 2}}, {6, {2, 74, 1}},
    {6, {3, 72, 1}}, {6, {4, 74, 2}}, {6, {6, 69, 2}}, {7, {0, 71, 2}}, {7, {2, 74, 2}}, {7, {4, 67, 4}},
    {7, {7, 72, 1}},  // pickup into bar 1
}};

// Start frame of a grid position: bar 2, eighth 4 is 6.0 + 1.5 = 7.5 s, or frame 330750. Both
// arguments count from zero.
size_t At(int bar, int eighth) {
  return Samples(float(bar) * kBar + float(eighth) * kEighth);
}

std::vector<float> Pad(Rng& rng, size_t frames) {
  std::vector<float> bus(frames);
  const AdsrParams shape{.attack = 0.5f, .decay = 0.6f, .sustain = 0.7f, .release = 1.0f};
  // All pad notes share one shape and gate, so the envelope is computed once. It lasts 4 s, a 3 s
  // bar plus 1 s of release, so each chord fades out under the next one.
  std::vector<float> envelope(Samples(kBar + shape.release));
  for (size_t i = 0; i < envelope.size(); ++i)
    envelope[i] = AdsrLevel(shape, float(i) / float(kSampleRate), kBar);
  std::vector<float> note(envelope.size());
  for (size_t bar = 0; bar < kProgression.size(); ++bar) {
    for (int midi : kProgression[bar].pad) {
      // The two saws sit 14 cents apart and beat slowly, about twice a second at middle C. Each
      // draws from rng in its own statement, which fixes the draw order and keeps a seed
      // reproducible.
      Oscillator low(Waveform::Saw, MidiToHz(float(midi)) * CentsToRatio(-7.0f), rng.Uniform());
      Oscillator high(Waveform::Saw, MidiToHz(float(midi)) * CentsToRatio(7.0f), rng.Uniform());
      for (size_t i = 0; i < note.size(); ++i) note[i] = (low.Next() + high.Next()) * envelope[i];
      MixWrapped(bus, note, 0.25f, At(int(bar), 0));
    }
  }
  Biquad soft = Biquad::LowPass(1400.0f, 0.6f);
  ProcessCircular(soft, bus);
  return bus;
}

std::vector<float> Bass(size_t frames) {
  std::vector<float> bus(frames);
  const AdsrParams shape{.attack = 0.005f, .decay = 0.3f, .sustain = 0.45f, .release = 0.08f};
  for (size_t bar = 0; bar < kProgression.size(); ++bar) {
    for (const Step& s : kBassPattern) {
      const float hz = MidiToHz(float(kProgression[bar].bass + s.note));
      // The gate closes 0.03 s before the next grid position, so a repeated root is struck anew.
      // With the 0.08 s release, a one-eighth note holds for 0.345 s and its buffer lasts 0.425 s,
      // overlapping its successor by 0.05 s.
      const float gate = float(s.length) * kEighth - 0.03f;
      std::vector<float> note(Samples(gate + shape.release));
      Oscillator sine(Waveform::Sine, hz);
      Oscillator saw(Waveform::Saw, hz);
      for (size_t i = 0; i < note.size(); ++i) {
        note[i] =
            (0.7f * sine.Next() + 0.3f * saw.Next()) * AdsrLevel(shape, float(i) / float(kSampleRate), gate);
      }
      MixWrapped(bus, note, 1.0f, At(int(bar), s.eighth));
    }
  }
  Biquad round = Biquad::LowPass(700.0f, 0.7f);
  ProcessCircular(round, bus);
  return bus;
}

std::vector<float> Melody(Rng& rng, size_t frames) {
  std::vector<float> bus(frames);
  for (const MelodyNote& m : kMelody) {
    // Plucks ring 0.8 s past their written length: one eighth gives 1.175 s, two give 1.55 s. The
    // four-eighth note would reach 2.3 s and is capped at 2 s.
    const float seconds = std::min(2.0f, float(m.step.length) * kEighth + 0.8f);
    const auto note = Pluck(rng, MidiToHz(float(m.step.note)), seconds, 0.55f, 1.4f);
    MixWrapped(bus, note, 0.8f + 0.2f * rng.Uniform(), At(m.bar, m.step.eighth));
  }
  // One and a half eighths is 0.5625 s. With feedback 0.35 and the 0.3 wet level below, successive
  // repeats of a note come back at 0.3, 0.105 and about 0.037 of its level.
  FeedbackDelay echo(kEighth * 1.5f, 0.35f);
  ProcessCircularIndexed(bus, [&echo](size_t, float x) { return x + 0.3f * echo.Process(x); });
  return bus;
}

}  // namespace

// Pad and Melody draw from the same rng, so calling them in another order changes the result for a
// given seed. Bass uses no random numbers.
std::vector<float> MenuMusic(uint64_t seed) {
  Rng rng(seed);
  const size_t frames = Samples(kBar * float(kProgression.size()));
  std::vector<float> out = Pad(rng, frames);
  // Each bus is scaled by its own peak, so the balance of 0.35, 0.45 and 0.5 does not depend on
  // how many notes overlap. The 1e-6 floor avoids dividing by zero on a silent bus.
  Scale(out, 0.35f / std::max(Peak(out), 1e-6f));
  std::vector<float> bass = Bass(frames);
  Mix(out, bass, 0.45f / std::max(Peak(bass), 1e-6f));
  std::vector<float> melody = Melody(rng, frames);
  Mix(out, melody, 0.5f / std::max(Peak(melody), 1e-6f));
  // Levelling before the soft clip gives it the same drive whatever the mix summed to; the second
  // Normalize then sets the final level. There is no FadeOut here, since it would leave a dip at
  // the loop point.
  Normalize(out, 1.0f);
  SoftClip(out, 1.1f);
  Normalize(out, 0.7f);
  return out;
}

}  // namespace hh::sound::clips
