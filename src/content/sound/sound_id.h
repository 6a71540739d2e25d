#pragma once
// Every sound the game synthesises, by id and by stable name ("engine_idle", "air_horn", ...).
#include <array>
#include <cstdint>
#include <string_view>

namespace hh::sound {

enum class SoundId : uint8_t {
  None = 0,  // unknown name; Make gives an empty clip
  EngineIdle,
  EngineLoad,
  AirHorn,
  UiClick,
  Spray,
  Purchase,
  Refusal,
  Fitting,
  Sliding,
  CountingTick,
  Rain,
  Forest,
  MenuMusic,
  TurnSignal,
  BrakeHiss,
  GearClunk,
  ImpactThud,
  ReverseBeeper,
};

inline constexpr std::array<SoundId, 18> kAllSounds = {
    SoundId::EngineIdle, SoundId::EngineLoad,    SoundId::AirHorn,   SoundId::UiClick,
    SoundId::Spray,      SoundId::Purchase,      SoundId::Refusal,   SoundId::Fitting,
    SoundId::Sliding,    SoundId::CountingTick,  SoundId::Rain,      SoundId::Forest,
    SoundId::MenuMusic,  SoundId::TurnSignal,    SoundId::BrakeHiss, SoundId::GearClunk,
    SoundId::ImpactThud, SoundId::ReverseBeeper,
};

// "" for None.
std::string_view Name(SoundId id);
// SoundId::None when no sound has that name.
SoundId FromName(std::string_view name);

}  // namespace hh::sound
