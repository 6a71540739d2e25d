#pragma once
// 16-bit PCM WAV output, for tools that dump the synthesised clips and for tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace hh::sound {

// The whole file image; empty when the clip cannot be written (no channels, bad rate, ragged frames).
std::vector<uint8_t> EncodeWav(const AudioClip& clip);
// False when the clip is invalid or the file cannot be written completely.
bool WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace hh::sound
