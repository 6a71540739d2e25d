#pragma once
// OpenAL buffers for clips, one per clip object (by identity) and shared by every voice playing it.
// A buffer stays while its clip is alive, so repeated one-shots upload nothing; it goes once the clip is
// gone and no voice uses it. Needs the owning context current on every call.
#include <AL/al.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_clip.h"

namespace hh {

class Log;

class OpenAlClipBuffers {
 public:
  OpenAlClipBuffers(Log& log, bool floatSamples) : log_(log), floatSamples_(floatSamples) {}
  ~OpenAlClipBuffers();
  OpenAlClipBuffers(const OpenAlClipBuffers&) = delete;
  OpenAlClipBuffers& operator=(const OpenAlClipBuffers&) = delete;

  // The clip's buffer, uploaded on first use, counted as used until Release; 0 when the clip cannot be
  // played (no samples, more than two channels, a bad rate or a refused upload; logged once per clip).
  ALuint Acquire(const std::shared_ptr<const AudioClip>& clip);
  void Release(const AudioClip* clip);
  // Deletes every buffer (no source may still hold one).
  void Clear();

  int size() const { return int(entries_.size()); }
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;  // 0: the clip was refused
    int users = 0;
  };

  ALuint Upload(const AudioClip& clip);
  void DropUnused();

  Log& log_;
  bool floatSamples_;
  std::unordered_map<const AudioClip*, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace hh
