/*
 * Uploads clip samples into OpenAL buffers and counts the voices that use each one. Acquire looks
 * a clip up by address and calls Upload only for a clip it has no entry for; Release takes one use
 * back but deletes nothing. Deletion waits for DropUnused, which runs when Acquire meets a new or
 * reused address, or for Clear.
 */
#include "platform/audio/openal/openal_clip_buffers.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/log.h"

namespace hh {

OpenAlClipBuffers::~OpenAlClipBuffers() {
  Clear();
}

void OpenAlClipBuffers::Clear() {
  for (auto& [clip, entry] : entries_)
    if (entry.buffer) alDeleteBuffers(1, &entry.buffer);
  entries_.clear();
}

void OpenAlClipBuffers::DropUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    // Both conditions matter: a live clip may be played again without an upload, and a buffer in
    // use cannot be deleted.
    if (e.users > 0 || !e.clip.expired()) {
      ++it;
      continue;
    }
    if (e.buffer) alDeleteBuffers(1, &e.buffer);
    it = entries_.erase(it);
  }
}

ALuint OpenAlClipBuffers::Acquire(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return 0;
  auto it = entries_.find(clip.get());
  // A dead clip's address can come back as a new clip: its old buffer holds other sound.
  if (it != entries_.end() && it->second.clip.lock() != clip) {
    DropUnused();
    it = entries_.find(clip.get());
  }
  if (it == entries_.end()) {
    DropUnused();
    // A refused clip is stored too, with buffer 0, so later calls return 0 without another upload
    // or warning.
    it = entries_.emplace(clip.get(), Entry{clip, Upload(*clip), 0}).first;
  }
  if (it->second.buffer) ++it->second.users;
  return it->second.buffer;
}

void OpenAlClipBuffers::Release(const AudioClip* clip) {
  auto it = entries_.find(clip);
  if (it != entries_.end() && it->second.users > 0) --it->second.users;
}

ALuint OpenAlClipBuffers::Upload(const AudioClip& clip) {
  // Counts whole frames only: 5 stereo samples make 2 frames, so 4 samples are uploaded.
  const size_t frames = clip.channels > 0 ? clip.samples.size() / size_t(clip.channels) : 0;
  if (frames == 0 || clip.channels > 2 || clip.sampleRate <= 0) {
    log_.Warning("audio: clip \"" + clip.name + "\" cannot be played (" + std::to_string(clip.channels) +
                 " channels, " + std::to_string(frames) + " frames, " + std::to_string(clip.sampleRate) +
                 " Hz)");
    return 0;
  }
  const size_t count = frames * size_t(clip.channels);  // a ragged tail is dropped
  const bool stereo = clip.channels == 2;
  // Clears any earlier error, which would otherwise be taken for a failure of alGenBuffers.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    log_.Warning("audio: no buffer for clip \"" + clip.name + "\"");
    return 0;
  }
  if (floatSamples_) {
    alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, clip.samples.data(),
                 ALsizei(count * sizeof(float)), clip.sampleRate);
  } else {
    std::vector<int16_t> pcm(count);
    std::transform(clip.samples.begin(), clip.samples.begin() + ptrdiff_t(count), pcm.begin(), [](float s) {
      // NaN and infinity become silence, and the clamp keeps the product within 16 bits: 1.5 gives
      // 32767 and -1 gives -32767.
      return int16_t(std::lrint(std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f) * 32767.0f));
    });
    alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 ALsizei(count * sizeof(int16_t)), clip.sampleRate);
  }
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    log_.Warning("audio: clip \"" + clip.name + "\" was refused by the device");
    return 0;
  }
  ++uploads_;
  return buffer;
}

}  // namespace hh
