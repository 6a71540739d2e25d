#pragma once
// A sound emitter. Its timeline runs in the AudioSystem with unscaled time: pitch scales the advance, a
// non-looping clip stops at its end, a paused listener holds every source (unless ignoreListenerPause).
// One-shots overlap on the same source and are tracked until they end.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/value_text.h"

namespace hh {

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Clip fields read as the clip's name; by name they can only be cleared ("null") or kept.
template <>
struct FieldTraits<AudioClipPtr> {
  static constexpr const char* kName = "asset";
  static std::string Print(const AudioClipPtr& v, const PathResolver*) { return v ? v->name : "null"; }
  static bool Parse(AudioClipPtr& v, std::string_view s, const PathResolver*) {
    s = text::Trim(s);
    if (s == "null") return (v.reset(), true);
    return v && v->name == s;
  }
};

class AudioSystem;

class AudioSource : public Behaviour {
  HH_CLASS(AudioSource, Behaviour)

 public:
  AudioSource() = default;
  // Copies configuration only: the copy is silent until played.
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  AudioClipPtr clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed; 0 holds
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // play whenever enabled
  bool ignoreListenerPause = false;
  float spatialBlend = 0;   // 0 = 2D, 1 = fully 3D
  float minDistance = 1;    // full volume inside
  float maxDistance = 500;  // attenuation stops growing beyond

  void Play();  // from the start of the clip
  void Stop();  // the clip and every one-shot
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);

  // True while the clip or any one-shot plays (a paused listener does not change it; Pause does).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const { return playing_ ? main_.position : 0.0f; }
  void SetTime(float seconds);  // while playing; clamped to the clip
  int oneShotCount() const { return int(oneShots_.size()); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  // One sound on the timeline: the clip or a one-shot, with the device voice that plays it.
  struct Track {
    AudioClipPtr clip;
    float volumeScale = 1;
    float position = 0;
    VoiceId voice = kNoVoice;
    bool voiceRunning = false;
  };

  void StopTrack(Track& t);

  bool playing_ = false;  // the clip's timeline is on (running or paused)
  bool paused_ = false;
  Track main_;
  std::vector<Track> oneShots_;
  AudioSystem* registeredIn_ = nullptr;
};

}  // namespace hh
