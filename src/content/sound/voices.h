#pragma once
// Short sound events that clips place on their timelines: struck parts, noise bursts, plucked
// strings, bird chirps. Each returns its own buffer, mixed in with Mix or MixWrapped.
#include <span>
#include <vector>

#include "content/sound/dsp_common.h"
#include "content/sound/filters.h"

namespace hh::sound {

struct Partial {
  float ratio;  // times the base frequency
  float gain;
  float decay;  // seconds to fall to 1/e
};

// Sum of decaying sines: the ring of struck metal, or a thump when the partials are low.
std::vector<float> StruckBody(float baseHz, std::span<const Partial> partials, float seconds,
                              float attackSeconds = 0.0005f);

// Noise through `filter`, instant-ish attack and exponential decay: clicks, clatter, the "cha".
std::vector<float> NoiseBurst(Rng& rng, Biquad filter, float decaySeconds, float seconds,
                              float attackSeconds = 0.0003f);

// Plucked string (Karplus-Strong). brightness 0..1 colours the pick; decaySeconds is the time to -60 dB.
std::vector<float> Pluck(Rng& rng, float hz, float seconds, float brightness, float decaySeconds);

// A sine gliding exponentially from one pitch to another under a smooth arch: one bird note.
std::vector<float> Chirp(float fromHz, float toHz, float seconds, float vibratoHz = 0.0f,
                         float vibratoRatio = 0.0f);

}  // namespace hh::sound
