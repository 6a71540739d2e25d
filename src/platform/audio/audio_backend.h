#pragma once
// The device side of audio: voices that play one clip each. The AudioSystem owns the timeline of every
// source and tells the back end what to do; the back end only mixes. Gains arrive final (volume,
// listener volume, mute and distance already applied), positions only steer panning. A back end that
// cannot open a device must keep working silently.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace hh {

using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // kNoVoice when the device has no voice left; the source then plays silently on the timeline.
  virtual VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetPosition(VoiceId voice, Vector3 position, bool spatial) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual void Play(VoiceId voice, float offsetSeconds) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetListener(Vector3 position, Quaternion rotation) = 0;
};

// Headless back end: keeps each voice's last state so tests and tools can see what a device would get.
class NullAudioBackend : public AudioBackend {
 public:
  struct VoiceState {
    std::shared_ptr<const AudioClip> clip;
    float gain = 1;
    float pitch = 1;
    Vector3 position;
    bool spatial = false;
    bool loop = false;
    bool playing = false;
    float startOffset = 0;
    bool live = false;
  };

  VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override;
  void DestroyVoice(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetPosition(VoiceId voice, Vector3 position, bool spatial) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Play(VoiceId voice, float offsetSeconds) override;
  void Pause(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetListener(Vector3 position, Quaternion rotation) override;

  // Null for an unknown or destroyed voice.
  const VoiceState* Find(VoiceId voice) const;
  int liveVoices() const { return live_; }
  Vector3 listenerPosition() const { return listenerPosition_; }

 private:
  VoiceState* Slot(VoiceId voice);

  std::vector<VoiceState> voices_;  // voice id - 1
  std::vector<VoiceId> free_;
  int live_ = 0;
  Vector3 listenerPosition_;
};

}  // namespace hh
