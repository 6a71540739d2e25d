#pragma once
// Runs every enabled AudioSource's timeline each frame on unscaled time and keeps the back end's voices
// in step (start, pause, stop, gain, pitch, position). One per world; add it before the first scene.
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/math.h"
#include "platform/core/world_system.h"

namespace hh {

class AudioSource;
class AudioListener;

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>());
  ~AudioSystem() override;

  AudioBackend& backend() { return *backend_; }

  // Global listener state (what AudioListener.volume / pause set).
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float v);  // clamped to 0..1
  bool paused() const { return paused_; }
  void SetPaused(bool on) { paused_ = on; }

  // Registries, filled by the components' enable and disable calls.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Register(AudioListener& listener);
  void Unregister(AudioListener& listener);
  const std::vector<AudioSource*>& sources() const { return sources_; }
  // The first enabled listener, null when the scene has none.
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

  // Gain a source's clip is heard with: volume x listener volume x (mute ? 0 : 1) x distance attenuation
  // blended by spatialBlend. Without a listener, distance does not attenuate.
  float EffectiveGain(const AudioSource& source) const;
  // Logarithmic roll-off: 1 inside minDistance, minDistance / distance beyond, held at maxDistance.
  static float DistanceAttenuation(float distance, float minDistance, float maxDistance);

  // Advances every source by dt seconds and syncs the voices (the frame hook does this with the frame's
  // unscaled time).
  void Advance(float dt);

  void OnEndFrame(World& world) override;

 private:
  void AdvanceSource(AudioSource& s, float dt);
  void SyncSource(AudioSource& s);
  void SyncListener();

  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  float listenerVolume_ = 1;
  bool paused_ = false;
};

}  // namespace hh
