#pragma once
// Synthesises a clip on demand. Nothing is cached here: callers keep the clips they play.
#include <cstdint>

#include "content/sound/sound_id.h"
#include "platform/audio/audio_clip.h"

namespace hh::sound {

// Same id and seed, same samples. The clip's name is Name(id); loopable clips loop without a click.
AudioClip Make(SoundId id, uint32_t seed = 1);

}  // namespace hh::sound
