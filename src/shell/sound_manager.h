#pragma once
// Button clicks and the ambience switch. Both follow the music setting ("MusicActive"), not the general
// audio setting: with music off the menu is silent even if sounds are on.
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hh {

class SoundManager : public Behaviour {
  HH_CLASS(SoundManager, Behaviour)

 public:
  Ref<AudioSource> audioSource;
  AudioClipPtr buttonClickSound;
  Ref<GameObject> enviormentSounds;  // may be absent

  void Start() override;
  // Bound to the click of UI buttons.
  void ButtonClickManager();
};

}  // namespace hh
