#pragma once
// Seeded noise colours. The pink and brown shapers are filters of their own, so a loop can shape a
// white buffer circularly (see seamless_loop.h) and keep its seam clean.
#include <cstdint>

#include "content/sound/dsp_common.h"

namespace hh::sound {

// Uniform white noise in [-1, 1).
class WhiteNoise {
 public:
  explicit WhiteNoise(uint64_t seed) : rng_(seed) {}
  float Next() { return rng_.Bipolar(); }

 private:
  Rng rng_;
};

// -3 dB per octave from white input (Kellet's refined filter), scaled to about the input's level.
class PinkFilter {
 public:
  float Process(float white);
  void Reset() { *this = PinkFilter{}; }

 private:
  float b_[7] = {};
};

// -6 dB per octave from white input: a leaky integrator, so it never drifts off.
class BrownFilter {
 public:
  float Process(float white);
  void Reset() { state_ = 0.0f; }

 private:
  float state_ = 0.0f;
};

class PinkNoise {
 public:
  explicit PinkNoise(uint64_t seed) : white_(seed) {}
  float Next() { return filter_.Process(white_.Next()); }

 private:
  WhiteNoise white_;
  PinkFilter filter_;
};

class BrownNoise {
 public:
  explicit BrownNoise(uint64_t seed) : white_(seed) {}
  float Next() { return filter_.Process(white_.Next()); }

 private:
  WhiteNoise white_;
  BrownFilter filter_;
};

}  // namespace hh::sound
