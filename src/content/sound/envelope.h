#pragma once
// ADSR envelope with linear segments, as a running generator and as a closed form for note rendering.
#include <cstdint>

#include "content/sound/dsp_common.h"

namespace hh::sound {

struct AdsrParams {
  float attack = 0.01f;  // seconds, 0 -> 1
  float decay = 0.1f;    // seconds, 1 -> sustain
  float sustain = 0.7f;  // level while held
  float release = 0.2f;  // seconds, current level -> 0
};

// Level t seconds after note-on, for a note held `gate` seconds.
float AdsrLevel(const AdsrParams& p, float t, float gate);

class Adsr {
 public:
  explicit Adsr(AdsrParams params, int sampleRate = kSampleRate);
  void NoteOn();   // restarts the attack from the current level: no click on retrigger
  void NoteOff();  // releases from wherever the envelope is
  float Next();
  bool active() const { return stage_ != Stage::Idle; }
  float level() const { return level_; }  // the last value Next returned

 private:
  enum class Stage { Idle, Held, Release };
  float Seconds() const { return float(elapsed_) / float(sampleRate_); }
  float HeldNow() const;

  AdsrParams params_;
  int sampleRate_;
  Stage stage_ = Stage::Idle;
  // Counting samples instead of summing steps keeps every segment exactly as long as asked.
  uint64_t elapsed_ = 0;
  float attackFrom_ = 0.0f;
  float releaseFrom_ = 0.0f;
  float level_ = 0.0f;
};

}  // namespace hh::sound
