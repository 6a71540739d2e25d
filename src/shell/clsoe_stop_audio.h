#pragma once
// Silences the mission's sounds when the results appear. The sources are collected once, 2 s into the
// run, so the ones that start later (a finish jingle, a late spawn) are left alone.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class ClsoeStopAudio : public Behaviour {
  HH_CLASS(ClsoeStopAudio, Behaviour)

 public:
  static constexpr float kCollectDelay = 2;

  std::vector<Ref<AudioSource>> a_source;

  void Start() override;
  void MuteAudio();
  void UnMuteAudio();

 private:
  Routine CollectLater();
  void SetSourcesActive(bool active);
};

// Caps the frame rate of a mission scene (the menu runs uncapped at 500).
class aa : public Behaviour {
  HH_CLASS(aa, Behaviour)

 public:
  static constexpr int kMissionFrameRate = 60;

  void Start() override;
};

}  // namespace hh
