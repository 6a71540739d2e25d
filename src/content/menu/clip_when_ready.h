#pragma once
// Hands a sound made on a worker to its source once it is done, so a long clip (the menu music) never
// holds up the scene build; the source starts playing then if it plays on awake.
#include <future>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"

namespace hh::content::menu {

class ClipWhenReady : public Behaviour {
  HH_CLASS(ClipWhenReady, Behaviour)

 public:
  Ref<AudioSource> source;
  std::shared_future<AudioClipPtr> pending;

  void Update() override;
  bool waiting() const { return pending.valid(); }
};

}  // namespace hh::content::menu
