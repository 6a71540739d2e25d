#include "content/sound/envelope.h"

#include <algorithm>

namespace hh::sound {

namespace {

// Level while the gate is held, t seconds after note-on.
float HeldLevel(const AdsrParams& p, float t) {
  if (t < p.attack) return t / p.attack;
  t -= std::max(p.attack, 0.0f);
  if (t < p.decay) return 1.0f + (p.sustain - 1.0f) * (t / p.decay);
  return p.sustain;
}

}  // namespace

float AdsrLevel(const AdsrParams& p, float t, float gate) {
  if (t < 0.0f) return 0.0f;
  if (t < gate) return HeldLevel(p, t);
  const float atOff = HeldLevel(p, std::max(gate, 0.0f));
  const float sinceOff = t - gate;
  if (sinceOff >= p.release) return 0.0f;
  return atOff * (1.0f - sinceOff / p.release);
}

Adsr::Adsr(AdsrParams params, int sampleRate) : params_(params), sampleRate_(sampleRate) {}

float Adsr::Step(float seconds) const { return seconds <= 0.0f ? 2.0f : 1.0f / (seconds * float(sampleRate_)); }

void Adsr::NoteOn() { stage_ = Stage::Attack; }

void Adsr::NoteOff() {
  if (stage_ == Stage::Idle) return;
  stage_ = Stage::Release;
  releaseStep_ = level_ * Step(params_.release);
}

float Adsr::Next() {
  const float out = level_;
  switch (stage_) {
    case Stage::Idle:
    case Stage::Sustain:
      break;
    case Stage::Attack:
      level_ += Step(params_.attack);
      if (level_ >= 1.0f) {
        level_ = 1.0f;
        stage_ = Stage::Decay;
      }
      break;
    case Stage::Decay:
      level_ -= (1.0f - params_.sustain) * Step(params_.decay);
      if (level_ <= params_.sustain) {
        level_ = params_.sustain;
        stage_ = Stage::Sustain;
      }
      break;
    case Stage::Release:
      level_ -= releaseStep_;
      if (level_ <= 0.0f) {
        level_ = 0.0f;
        stage_ = Stage::Idle;
      }
      break;
  }
  return out;
}

}  // namespace hh::sound
