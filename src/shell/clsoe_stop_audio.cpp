/*
 * Gathers the audio sources that are active and enabled once the delay has passed, then lets
 * MuteAudio and UnMuteAudio switch their game objects off and on as a group. Separately, aa sets
 * the target frame rate when it starts.
 */
#include "shell/clsoe_stop_audio.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace hh {

HH_BIND(ClsoeStopAudio) {
  b.field("a_source", &ClsoeStopAudio::a_source);
  b.method("MuteAudio", &ClsoeStopAudio::MuteAudio);
  b.method("UnMuteAudio", &ClsoeStopAudio::UnMuteAudio);
}

HH_BIND(aa) {}

void ClsoeStopAudio::Start() {
  StartCoroutine(CollectLater());
}

Routine ClsoeStopAudio::CollectLater() {
  co_await WaitForSeconds{kCollectDelay};
  std::vector<AudioSource*> found;
  world().FindObjectsOfType(found);
  a_source.clear();
  // Sources that are off at this moment stay out of the list, so UnMuteAudio cannot switch on an
  // object that was inactive when the list was made.
  for (AudioSource* s : found)
    if (s->isActiveAndEnabled()) a_source.emplace_back(s);
}

// The whole object goes dark, not only the source, as the results screen expects.
void ClsoeStopAudio::SetSourcesActive(bool active) {
  for (const Ref<AudioSource>& s : a_source)
    if (AudioSource* source = s.get()) source->gameObject().SetActive(active);
}

void ClsoeStopAudio::MuteAudio() {
  SetSourcesActive(false);
}

void ClsoeStopAudio::UnMuteAudio() {
  SetSourcesActive(true);
}

void aa::Start() {
  time().targetFrameRate = kMissionFrameRate;
}

}  // namespace hh
