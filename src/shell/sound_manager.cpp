#include "shell/sound_manager.h"

#include "platform/core/log.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(SoundManager) {
  b.field("audioSource", &SoundManager::audioSource);
  b.field("buttonClickSound", &SoundManager::buttonClickSound);
  b.field("enviormentSounds", &SoundManager::enviormentSounds);
  b.method("ButtonClickManager", &SoundManager::ButtonClickManager);
}

// Values other than 0 and 1 leave the ambience as the scene authored it.
void SoundManager::Start() {
  GameObject* ambience = enviormentSounds.get();
  if (!ambience) return;
  const int music = prefkeys::Read(prefs(), prefkeys::kMusicActive);
  if (music == 0) ambience->SetActive(true);
  if (music == 1) ambience->SetActive(false);
}

void SoundManager::ButtonClickManager() {
  const int music = prefkeys::Read(prefs(), prefkeys::kMusicActive);
  if (music == 1) {
    log().Info("ses kapalı");
    return;
  }
  if (music != 0) return;
  // A source switched off with the scene's sound (the results screen) stays silent.
  AudioSource* source = audioSource.get();
  if (source && buttonClickSound && source->isActiveAndEnabled()) source->PlayOneShot(buttonClickSound);
}

}  // namespace hh
