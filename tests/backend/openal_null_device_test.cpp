// The back end on OpenAL Soft's null driver: a real device and context that output nowhere.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <new>

#include "backend/openal_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal/openal_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace hh {
namespace {

using test::SineClip;

class OpenAlNullDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseNullAudioDriver();
    log.SetEcho(false);
    log.SetCapture(true);
    backend = OpenAlBackend::Open(log, options);
    ASSERT_NE(backend, nullptr) << "the null driver must always open";
  }
  static OpenAlOptions Voices(int n) {
    OpenAlOptions o;
    o.maxVoices = n;
    return o;
  }
  void Reopen(OpenAlOptions o) {
    // The old device closes before the new one opens. Assigning straight away would have both
    // alive for a moment, and OpenAL's current context is shared by the whole process.
    backend.reset();
    options = o;
    backend = OpenAlBackend::Open(log, options);
    ASSERT_NE(backend, nullptr);
  }

  // Handed to the back end on opening, so it is declared first and destroyed last.
  Log log;
  OpenAlOptions options;
  std::unique_ptr<OpenAlBackend> backend;
};

TEST_F(OpenAlNullDevice, VoicesPlayPauseAndStopWithoutErrors) {
  EXPECT_FALSE(backend->deviceName().empty());
  EXPECT_TRUE(backend->connected());
  const VoiceId v = backend->CreateVoice(SineClip(2.0f));
  ASSERT_NE(v, kNoVoice);
  backend->SetGain(v, 0.7f);
  backend->SetPitch(v, 1.5f);
  backend->SetPosition(v, {3, 1, -4}, true);
  backend->SetListener({1, 2, 3}, Quaternion::Euler(0, 45, 0));
  backend->SetLoop(v, true);
  backend->Play(v, 0.5f);
  EXPECT_TRUE(backend->IsPlaying(v));
  backend->Pause(v);
  EXPECT_FALSE(backend->IsPlaying(v));
  backend->Play(v, 2.5f);  // past the end of a looping clip wraps
  EXPECT_TRUE(backend->IsPlaying(v));
  backend->SetPosition(v, {}, false);
  backend->Stop(v);
  EXPECT_FALSE(backend->IsPlaying(v));
  // OpenAL keeps the first error until it is asked for, so one check at the end covers the calls
  // above it.
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  EXPECT_EQ(test::Warnings(log), 0);
}

TEST_F(OpenAlNullDevice, AOneShotStartedPastItsEndStaysQuiet) {
  const VoiceId v = backend->CreateVoice(SineClip(0.5f));
  // 0.75 s lies past the end of a 0.5 s clip, and without looping there is nothing to wrap to. The
  // voice stays usable: the next start, at 0.25 s, plays.
  backend->Play(v, 0.75f);
  EXPECT_FALSE(backend->IsPlaying(v));
  backend->Play(v, 0.25f);
  EXPECT_TRUE(backend->IsPlaying(v));
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenAlNullDevice, OddValuesAreKeptInRange) {
  const VoiceId v = backend->CreateVoice(SineClip(0.5f));
  // OpenAL itself rejects a negative gain and a pitch of zero or less with an error, so the back
  // end has to deal with such values before they reach it.
  backend->SetGain(v, -1);
  backend->SetGain(v, NAN);
  backend->SetPitch(v, -2);
  backend->SetPitch(v, INFINITY);
  backend->SetPosition(v, {NAN, 0, 0}, true);
  // An offset that is not a number must still start the clip rather than leave the voice silent.
  backend->Play(v, NAN);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  EXPECT_TRUE(backend->IsPlaying(v));
}

TEST_F(OpenAlNullDevice, DestroyedVoicesAreReusedWithTheirSources) {
  auto clip = SineClip(0.25f);
  const VoiceId a = backend->CreateVoice(clip);
  const VoiceId b = backend->CreateVoice(clip);
  const VoiceId c = backend->CreateVoice(clip);
  ASSERT_NE(b, kNoVoice);
  backend->Play(b, 0);
  // The voice is destroyed while it plays and loops, so that there is state which could leak into
  // its next user.
  backend->SetLoop(b, true);
  backend->DestroyVoice(b);
  EXPECT_EQ(backend->liveVoices(), 2);
  EXPECT_FALSE(backend->IsPlaying(b));

  const VoiceId d = backend->CreateVoice(SineClip(0.1f, 220));
  EXPECT_EQ(d, b);
  // Four voices were made but never more than three at once, so three sources are enough.
  EXPECT_EQ(backend->sourceCount(), 3);
  // The reused voice starts afresh: not looping, at the start.
  backend->Play(d, 0.2f);  // past the new clip's end
  // 0.2 s is past the end of the 0.1 s clip. Had the loop flag of the old voice survived, the
  // start would have wrapped and the voice would be playing.
  EXPECT_FALSE(backend->IsPlaying(d));
  EXPECT_NE(a, c);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenAlNullDevice, OneUploadPerClipWhileItLives) {
  auto engine = SineClip(0.2f, 100, 44100, 0.5f, "engine");
  auto horn = SineClip(0.2f, 300, 44100, 0.5f, "horn");
  // The voice goes after each round but the clip lives on, so the five rounds share one upload.
  // With the horn's two voices sharing another, the count below is 2.
  for (int i = 0; i < 5; ++i) backend->DestroyVoice(backend->CreateVoice(engine));
  const VoiceId h1 = backend->CreateVoice(horn);
  const VoiceId h2 = backend->CreateVoice(horn);
  EXPECT_EQ(backend->bufferUploads(), 2);
  EXPECT_EQ(backend->cachedBuffers(), 2);

  // Once a clip is gone and nothing plays it, its buffer goes with the next upload.
  engine.reset();
  // The engine's buffer is dropped as this one is added, which leaves horn and bump. The new clip
  // is a temporary: only its voice, which is never destroyed here, keeps it.
  backend->CreateVoice(SineClip(0.1f, 500, 44100, 0.5f, "bump"));
  EXPECT_EQ(backend->cachedBuffers(), 2);
  // A clip held only by its voices stays until the last voice goes.
  horn.reset();
  backend->DestroyVoice(h1);
  backend->CreateVoice(SineClip(0.1f, 600, 44100, 0.5f, "bump 2"));
  // Horn is still held by h2, bump by its own voice, and bump 2 is new: three.
  EXPECT_EQ(backend->cachedBuffers(), 3);
  backend->DestroyVoice(h2);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenAlNullDevice, ANewClipAtADeadClipsAddressIsUploadedAgain) {
  // Both clips live in the same storage, so the second has the first one's address.
  alignas(AudioClip) unsigned char storage[sizeof(AudioClip)];
  // Builds a clip in the shared storage. The deleter only runs the destructor, because the memory
  // is a local array and must not be freed.
  auto place = [&](float hz) {
    auto* clip = new (storage) AudioClip(*SineClip(0.1f, hz));
    return std::shared_ptr<const AudioClip>(clip, [](const AudioClip* c) { c->~AudioClip(); });
  };
  auto first = place(200);
  const VoiceId a = backend->CreateVoice(first);
  backend->DestroyVoice(a);
  // The voice went first, so that no reference is left and the clip is destroyed here, before the
  // next one is built over it.
  first.reset();
  auto second = place(800);
  const VoiceId b = backend->CreateVoice(second);
  ASSERT_NE(b, kNoVoice);
  // A cache that went by address alone would take the second clip for the first, play the old
  // sound and stay at one upload.
  EXPECT_EQ(backend->bufferUploads(), 2);
  EXPECT_EQ(backend->cachedBuffers(), 1);
  // The back end outlives this function's storage, so the voice has to let go of the clip before
  // the function returns.
  backend->DestroyVoice(b);
}

TEST_F(OpenAlNullDevice, UnplayableClipsGetNoVoice) {
  auto stereo = SineClip(0.1f);
  // The samples now count as interleaved pairs, 4410 of them making 2205 frames, which is still
  // playable.
  stereo->channels = 2;
  auto empty = std::make_shared<AudioClip>();
  auto surround = SineClip(0.1f);
  surround->channels = 6;
  auto noRate = SineClip(0.1f);
  noRate->sampleRate = 0;
  EXPECT_NE(backend->CreateVoice(stereo), kNoVoice);
  EXPECT_EQ(backend->CreateVoice(empty), kNoVoice);
  EXPECT_EQ(backend->CreateVoice(surround), kNoVoice);
  EXPECT_EQ(backend->CreateVoice(noRate), kNoVoice);
  EXPECT_EQ(backend->CreateVoice(nullptr), kNoVoice);
  EXPECT_EQ(backend->CreateVoice(surround), kNoVoice);
  // The empty clip, the six-channel one and the one without a rate. The null clip is refused
  // without a word, and the second try with the six-channel clip adds nothing.
  EXPECT_EQ(test::Warnings(log), 3);  // once per refused clip
  EXPECT_EQ(backend->sourceCount(), 1);
}

TEST_F(OpenAlNullDevice, RunningOutOfVoicesIsSilentNotFatal) {
  Reopen(Voices(2));
  auto clip = SineClip(0.1f);
  const VoiceId a = backend->CreateVoice(clip);
  const VoiceId b = backend->CreateVoice(clip);
  EXPECT_EQ(backend->CreateVoice(clip), kNoVoice);
  EXPECT_EQ(backend->CreateVoice(clip), kNoVoice);
  // Two requests were refused but only the first is logged, so a busy scene does not flood the
  // log.
  EXPECT_EQ(test::Warnings(log), 1);
  backend->DestroyVoice(a);
  // Giving one voice back is enough to be served again, under the same id.
  EXPECT_EQ(backend->CreateVoice(clip), a);
  EXPECT_NE(b, kNoVoice);
}

TEST_F(OpenAlNullDevice, UnknownVoicesAreIgnored) {
  const VoiceId v = backend->CreateVoice(SineClip(0.1f));
  backend->DestroyVoice(v);
  // Three kinds of dead id: the "no voice" value, one already destroyed and one never handed out.
  for (VoiceId id : {kNoVoice, v, VoiceId(999)}) {
    backend->SetGain(id, 1);
    backend->SetPitch(id, 1);
    backend->SetPosition(id, {1, 2, 3}, true);
    backend->SetLoop(id, true);
    backend->Play(id, 0);
    backend->Pause(id);
    backend->Stop(id);
    backend->DestroyVoice(id);
    EXPECT_FALSE(backend->IsPlaying(id));
  }
  EXPECT_EQ(backend->liveVoices(), 0);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenAlNullDevice, SixteenBitUploadWhenFloatIsNotWanted) {
  OpenAlOptions sixteen;
  sixteen.floatSamples = false;
  Reopen(sixteen);
  EXPECT_FALSE(backend->floatBuffers());
  const VoiceId v = backend->CreateVoice(SineClip(0.2f));
  ASSERT_NE(v, kNoVoice);
  backend->Play(v, 0);
  EXPECT_TRUE(backend->IsPlaying(v));
}

TEST(OpenAlAudioSystem, SourcesPlayThroughTheDevice) {
  test::UseNullAudioDriver();
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  World world(o);
  std::unique_ptr<OpenAlBackend> device = OpenAlBackend::Open(world.log);
  ASSERT_NE(device, nullptr);
  // Taken before the pointer is moved away. The object itself stays where it is, so the reference
  // holds for as long as the world keeps the system.
  OpenAlBackend& al = *device;
  world.AddSystem<AudioSystem>(std::move(device));
  GameObject& go = world.CreateObject("Horn");
  auto& source = go.AddComponent<AudioSource>();
  // Leaves the explicit Play() below as the only start.
  source.playOnAwake = false;
  source.clip = SineClip(1.0f);
  source.Play();
  world.Tick(1.0 / 60);
  ASSERT_EQ(al.liveVoices(), 1);
  // 1 is the first id a fresh back end hands out, and the source's voice is the only one.
  EXPECT_TRUE(al.IsPlaying(1));
  source.Stop();
  world.Tick(1.0 / 60);
  EXPECT_FALSE(al.IsPlaying(1));
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST(OpenAlMissingDevice, FallsBackToSilenceWithAWarning) {
  test::UseNullAudioDriver();
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  OpenAlOptions missing;
  missing.deviceName = "No Such Sound Card";
  EXPECT_EQ(OpenAlBackend::Open(log, missing), nullptr);
  // Open reports a missing device as null, whereas Create always has to return something playable;
  // the cast below shows that it is the silent back end.
  std::unique_ptr<AudioBackend> backend = OpenAlBackend::Create(log, missing);
  ASSERT_NE(backend, nullptr);
  auto* null = dynamic_cast<NullAudioBackend*>(backend.get());
  ASSERT_NE(null, nullptr);
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "audio: no output device named \"No Such Sound Card\"; sound is off"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // Sound keeps its timeline on the stand-in.
  const VoiceId v = backend->CreateVoice(SineClip(0.1f));
  backend->Play(v, 0);
  ASSERT_NE(null->Find(v), nullptr);
  EXPECT_TRUE(null->Find(v)->playing);
}

}  // namespace
}  // namespace hh
