#pragma once
// Audio on an OpenAL Soft device: one source per voice, one buffer per clip. Gains arrive final from the
// AudioSystem, so OpenAL's own distance attenuation is off and positions only steer panning. The world
// is left-handed (+Z forward); OpenAL is right-handed, so z is negated on the way in. A device that does
// not open is never fatal: Create hands back a silent NullAudioBackend instead.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/openal/openal_clip_buffers.h"

namespace hh {

class Log;

struct OpenAlOptions {
  std::string deviceName;    // empty: the system's default output
  int maxVoices = 128;       // sources this back end will make at most (the device may allow fewer)
  bool floatSamples = true;  // upload float clips as they are when the device takes them, else 16-bit
};

class OpenAlBackend : public AudioBackend {
 public:
  // The device's back end, or a NullAudioBackend (after a warning) when no device opens.
  static std::unique_ptr<AudioBackend> Create(Log& log, const OpenAlOptions& options = {});
  // Null (after a warning) when no device opens.
  static std::unique_ptr<OpenAlBackend> Open(Log& log, const OpenAlOptions& options = {});
  // A device that mixes only when Render asks, into stereo float frames (recording, tests). Null (after a
  // warning) when the library has no loopback support.
  static std::unique_ptr<OpenAlBackend> OpenLoopback(Log& log, int sampleRate = 44100,
                                                     const OpenAlOptions& options = {});
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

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

  // Mixes interleaved stereo frames into out (size a multiple of 2); false unless this is a loopback
  // device.
  bool Render(std::span<float> out);
  // Whether the device is still playing (false once an output was unplugged).
  bool connected() const;
  // Whether OpenAL is playing the voice right now (for tests and tools).
  bool IsPlaying(VoiceId voice) const;

  const std::string& deviceName() const { return deviceName_; }
  bool floatBuffers() const { return floatBuffers_; }
  int liveVoices() const { return live_; }
  int sourceCount() const { return int(voices_.size()); }
  int cachedBuffers() const { return buffers_->size(); }
  int bufferUploads() const { return buffers_->uploads(); }

 private:
  struct Voice {
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool live = false;
  };
  struct DeviceCloser {
    void operator()(ALCdevice* d) const { alcCloseDevice(d); }
  };
  struct ContextDestroyer {
    void operator()(ALCcontext* c) const;
  };
  using Device = std::unique_ptr<ALCdevice, DeviceCloser>;
  using Context = std::unique_ptr<ALCcontext, ContextDestroyer>;

  OpenAlBackend(Log& log, Device device, Context context, const OpenAlOptions& options,
                LPALCRENDERSAMPLESSOFT render);
  static std::unique_ptr<OpenAlBackend> Start(Log& log, Device device, const ALCint* attributes,
                                              const OpenAlOptions& options, LPALCRENDERSAMPLESSOFT render);
  void Bind() const;
  Voice* Live(VoiceId voice);
  const Voice* Live(VoiceId voice) const;
  VoiceId FreeSlot();
  void Reset(Voice& v);

  Log& log_;
  Device device_;
  Context context_;
  std::string deviceName_;
  bool floatBuffers_ = false;
  int maxVoices_;
  std::unique_ptr<OpenAlClipBuffers> buffers_;
  std::vector<Voice> voices_;  // voice id - 1; a dead voice keeps its source for the next one
  std::vector<VoiceId> free_;
  int live_ = 0;
  bool outOfVoicesLogged_ = false;
  LPALCRENDERSAMPLESSOFT render_ = nullptr;  // loopback devices only
};

}  // namespace hh
