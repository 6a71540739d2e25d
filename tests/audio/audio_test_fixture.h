/*
 * Tests derive from the fixture to get a fresh world each, add sources and listeners through its
 * helpers, then step time by whole frames.
 */
#pragma once
// A world with an audio system on the null back end, clips of chosen length, frames of 1/60 s.
#include <memory>
#include <string>

#include "audio/quiet_world.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace hh::test {

// At 1000 samples a second, the sample count is the length in milliseconds: 0.25 s gives 250
// silent samples.
inline AudioClipPtr MakeClip(float seconds, std::string name = "clip") {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = 1000;
  clip->samples.assign(size_t(seconds * 1000), 0.0f);
  return clip;
}

class AudioTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  AudioTest() {
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move, since the system owns the back end afterwards. The pointer is valid
    // only while the system lives.
    device = backend.get();
    audio = &w.AddSystem<AudioSystem>(std::move(backend));
  }
  AudioSource& MakeSource(AudioClipPtr clip, Vector3 position = {}) {
    GameObject& o = w.CreateObject("Source");
    o.transform().SetPosition(position);
    auto& s = o.AddComponent<AudioSource>();
    // Keeps sources silent until a test calls Play.
    s.playOnAwake = false;
    s.clip = std::move(clip);
    return s;
  }
  AudioListener& MakeListener(Vector3 position = {}) {
    GameObject& o = w.CreateObject("Ears");
    o.transform().SetPosition(position);
    return o.AddComponent<AudioListener>();
  }
  void Run(double seconds) {
    // Rounds to the nearest whole frame, so 0.49 s runs 29 frames and not 29.4.
    for (int i = 0, n = int(seconds / kFrame + 0.5); i < n; ++i) w.Tick(kFrame);
  }

  World w{QuietWorld()};
  NullAudioBackend* device = nullptr;
  AudioSystem* audio = nullptr;
};

}  // namespace hh::test
