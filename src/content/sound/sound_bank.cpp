/*
 * Answers every query from one table that ties an id to its name, format and maker function. Name
 * and Make find the row by id, FromName finds it by name, and each has a fallback for a missing
 * row. Make copies the row's settings into a new clip, then runs the maker for the samples.
 */
#include "content/sound/sound_bank.h"

#include <algorithm>
#include <string_view>

#include "content/sound/clip_makers.h"
#include "content/sound/dsp_common.h"

namespace hh::sound {

namespace {

// channels must agree with the interleaving of what make returns, because Make copies it into the
// clip as it stands.
struct ClipSpec {
  SoundId id;
  std::string_view name;
  bool loopable;
  int channels;
  std::vector<float> (*make)(uint64_t seed);
};

// The size follows kAllSounds, so a new id needs a row here too. With too few rows this still
// compiles, but leaves zeroed rows at the end: id None with a null make.
constexpr std::array<ClipSpec, kAllSounds.size()> kSpecs = {{
    {SoundId::EngineIdle, "engine_idle", true, 1, clips::EngineIdle},
    {SoundId::EngineLoad, "engine_load", true, 1, clips::EngineLoad},
    {SoundId::AirHorn, "air_horn", false, 1, clips::AirHorn},
    {SoundId::UiClick, "ui_click", false, 1, clips::UiClick},
    {SoundId::Spray, "spray", false, 1, clips::Spray},
    {SoundId::Purchase, "purchase", false, 1, clips::Purchase},
    {SoundId::Refusal, "refusal", false, 1, clips::Refusal},
    {SoundId::Fitting, "fitting", false, 1, clips::Fitting},
    {SoundId::Sliding, "sliding", true, 1, clips::Sliding},
    {SoundId::CountingTick, "counting_tick", true, 1, clips::CountingTick},
    {SoundId::Rain, "rain", true, 2, clips::Rain},
    {SoundId::Forest, "forest", true, 1, clips::Forest},
    {SoundId::MenuMusic, "menu_music", true, 1, clips::MenuMusic},
    {SoundId::TurnSignal, "turn_signal", true, 1, clips::TurnSignal},
    {SoundId::BrakeHiss, "brake_hiss", false, 1, clips::BrakeHiss},
    {SoundId::GearClunk, "gear_clunk", false, 1, clips::GearClunk},
    {SoundId::ImpactThud, "impact_thud", false, 1, clips::ImpactThud},
    {SoundId::ReverseBeeper, "reverse_beeper", true, 1, clips::ReverseBeeper},
}};

const ClipSpec* Find(SoundId id) {
  const auto it = std::find_if(kSpecs.begin(), kSpecs.end(), [id](const ClipSpec& s) { return s.id == id; });
  return it == kSpecs.end() ? nullptr : &*it;
}

}  // namespace

std::string_view Name(SoundId id) {
  const ClipSpec* spec = Find(id);
  return spec ? spec->name : std::string_view{};
}

SoundId FromName(std::string_view name) {
  const auto it =
      std::find_if(kSpecs.begin(), kSpecs.end(), [name](const ClipSpec& s) { return s.name == name; });
  return it == kSpecs.end() ? SoundId::None : it->id;
}

AudioClip Make(SoundId id, uint32_t seed) {
  AudioClip clip;
  const ClipSpec* spec = Find(id);
  if (!spec) return clip;
  clip.name = std::string(spec->name);
  clip.channels = spec->channels;
  clip.loopable = spec->loopable;
  // The id goes into the seed as well, so clips made with the same seed are not tied to one random
  // sequence.
  clip.samples = spec->make(MixSeed(seed, uint64_t(id)));
  return clip;
}

}  // namespace hh::sound
