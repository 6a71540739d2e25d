/*
 * Computes envelope levels in two ways that share HeldLevel for everything before the release.
 * AdsrLevel is stateless and works from the time since note-on and the gate length. Adsr counts
 * samples instead: NoteOn and NoteOff store the level to continue from and restart the count, and
 * Next advances it.
 */
#include "content/sound/envelope.h"

#include <algorithm>

namespace hh::sound {

namespace {

// Level while the gate is held, t seconds after note-on.
float HeldLevel(const AdsrParams& p, float t) {
  // A zero attack or decay fails its comparison, so neither division can be by zero.
  if (t < p.attack) return t / p.attack;
  t -= std::max(p.attack, 0.0f);
  if (t < p.decay) return 1.0f + (p.sustain - 1.0f) * (t / p.decay);
  return p.sustain;
}

}  // namespace

float AdsrLevel(const AdsrParams& p, float t, float gate) {
  if (t < 0.0f) return 0.0f;
  if (t < gate) return HeldLevel(p, t);
  // A gate shorter than the attack releases from the level reached: attack 0.1 s and gate 0.05 s
  // fall from 0.5.
  const float atOff = HeldLevel(p, std::max(gate, 0.0f));
  const float sinceOff = t - gate;
  if (sinceOff >= p.release) return 0.0f;
  return atOff * (1.0f - sinceOff / p.release);
}

Adsr::Adsr(AdsrParams params, int sampleRate) : params_(params), sampleRate_(sampleRate) {}

// A retriggered attack starts part-way up, at the level the envelope had.
float Adsr::HeldNow() const {
  // From level 0.4, a 0.1 s attack resumes 0.04 s in.
  return HeldLevel(params_, Seconds() + attackFrom_ * params_.attack);
}

void Adsr::NoteOn() {
  attackFrom_ = level_;
  elapsed_ = 0;
  stage_ = Stage::Held;
}

void Adsr::NoteOff() {
  if (stage_ != Stage::Held) return;
  releaseFrom_ = HeldNow();
  elapsed_ = 0;
  stage_ = Stage::Release;
}

float Adsr::Next() {
  switch (stage_) {
    case Stage::Idle:
      level_ = 0.0f;
      break;
    case Stage::Held:
      level_ = HeldNow();
      break;
    case Stage::Release:
      if (Seconds() >= params_.release) {
        level_ = 0.0f;
        stage_ = Stage::Idle;
      } else {
        level_ = releaseFrom_ * (1.0f - Seconds() / params_.release);
      }
      break;
  }
  ++elapsed_;
  return level_;
}

}  // namespace hh::sound
