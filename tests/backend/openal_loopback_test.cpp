// What the device actually mixes, rendered on demand through a loopback device: no clock, no waiting.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "backend/openal_support.h"
#include "platform/audio/openal/openal_backend.h"

namespace hh {
namespace {

using test::ChannelRms;
using test::Rms;
using test::SineClip;

constexpr int kRate = 44100;
constexpr float kLoud = 0.05f;    // a 0.5 sine mixed at full gain is far above this
constexpr float kSilent = 1e-4f;  // and nothing playing is far below this

// A loopback device and its rendered output.
struct LoopbackRig {
  // The back end may come out null, and Render does not check for it: a test must assert on the
  // pointer before it asks for sound.
  explicit LoopbackRig(bool floatSamples) {
    test::UseNullAudioDriver();
    log.SetEcho(false);
    log.SetCapture(true);
    OpenAlOptions o;
    o.floatSamples = floatSamples;
    backend = OpenAlBackend::OpenLoopback(log, kRate, o);
  }
  // The next block of output.
  std::vector<float> Render(float seconds = 0.05f) {
    // Two floats a frame, left then right: 0.05 s at 44100 Hz is 2205 frames, so 4410 floats.
    std::vector<float> out(size_t(seconds * kRate) * 2);
    EXPECT_TRUE(backend->Render(out));
    return out;
  }
  // A block after a short lead-in, so the mixer's fade after a change has passed.
  std::vector<float> Settled() {
    // This block is thrown away but still moves playing voices on, so one call uses up 0.07 s of a
    // clip.
    Render(0.02f);
    return Render();
  }

  // Declared before the back end, which is given this log, so that it is destroyed after it.
  Log log;
  std::unique_ptr<OpenAlBackend> backend;
};

class OpenAlLoopback : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so the tests use the pointer without checking
    // again.
    ASSERT_NE(backend, nullptr);
    // Without this, a float run that had dropped to 16-bit buffers would pass while testing the
    // Int16 path twice.
    ASSERT_EQ(backend->floatBuffers(), GetParam()) << "this OpenAL takes float samples";
  }
  std::vector<float> Render(float seconds = 0.05f) { return rig.Render(seconds); }
  std::vector<float> Settled() { return rig.Settled(); }

  // Must stay above the reference below, which binds to a member of it. GoogleTest sets the
  // parameter before it builds the fixture, so GetParam() works here.
  LoopbackRig rig{GetParam()};
  std::unique_ptr<OpenAlBackend>& backend = rig.backend;
};

TEST_P(OpenAlLoopback, APlayingVoiceIsHeardUntilStopped) {
  EXPECT_LT(Rms(Settled()), kSilent);
  const VoiceId v = backend->CreateVoice(SineClip(1.0f));
  backend->SetLoop(v, true);
  backend->Play(v, 0);
  EXPECT_GT(Rms(Settled()), kLoud);
  backend->Stop(v);
  EXPECT_LT(Rms(Settled()), kSilent);
}

TEST_P(OpenAlLoopback, GainZeroIsSilentAndGainScalesTheOutput) {
  const VoiceId v = backend->CreateVoice(SineClip(1.0f));
  backend->SetLoop(v, true);
  backend->Play(v, 0);
  const float full = Rms(Settled());
  backend->SetGain(v, 0.25f);
  const float quarter = Rms(Settled());
  backend->SetGain(v, 0);
  EXPECT_LT(Rms(Settled()), kSilent);
  // Comparing the two levels cancels whatever overall level the mixer applies; only the voice's
  // gain is left.
  EXPECT_NEAR(quarter / full, 0.25f, 0.03f);
}

TEST_P(OpenAlLoopback, PauseHoldsAndPlayResumes) {
  const VoiceId v = backend->CreateVoice(SineClip(1.0f));
  backend->Play(v, 0);
  Settled();
  backend->Pause(v);
  EXPECT_LT(Rms(Settled()), kSilent);
  // The voice does not loop, but 0.07 s from offset 0.2 ends well inside the 1 s clip, so silence
  // here could only mean that it did not resume.
  backend->Play(v, 0.2f);
  EXPECT_GT(Rms(Settled()), kLoud);
}

TEST_P(OpenAlLoopback, PlayStartsAtTheGivenOffset) {
  // Silent first half, tone in the second.
  auto clip = SineClip(1.0f);
  // Sample 22050 is the 0.5 s mark. The first block below covers 0 to 0.2 s, all silence; the
  // second starts at 0.6 s and stays in the tone.
  std::fill(clip->samples.begin(), clip->samples.begin() + kRate / 2, 0.0f);
  const VoiceId v = backend->CreateVoice(clip);
  backend->Play(v, 0);
  EXPECT_LT(Rms(Render(0.2f)), kSilent);
  backend->Stop(v);
  Render(0.02f);
  backend->Play(v, 0.6f);
  EXPECT_GT(Rms(Render(0.2f)), kLoud);
}

TEST_P(OpenAlLoopback, AOneShotEndsOnItsOwn) {
  const VoiceId v = backend->CreateVoice(SineClip(0.05f));
  backend->Play(v, 0);
  // Twice the clip's length, so the voice must have run out within this block.
  Render(0.1f);
  EXPECT_FALSE(backend->IsPlaying(v));
  EXPECT_LT(Rms(Render()), kSilent);
}

struct Placement {
  const char* what;
  Vector3 listener;
  Quaternion facing;
  Vector3 source;
  // The same numbering as the channel argument of ChannelRms.
  int louder;  // 0 left, 1 right
};

// GoogleTest finds this by argument type and prints the case's name with a failure instead of the
// raw bytes of the struct.
void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.what;
}

class OpenAlPanning : public ::testing::TestWithParam<Placement> {
 protected:
  LoopbackRig rig{true};
  std::unique_ptr<OpenAlBackend>& backend = rig.backend;
};

TEST_P(OpenAlPanning, WorldPositionsPanToTheRightEar) {
  ASSERT_NE(backend, nullptr);
  const Placement& p = GetParam();
  // Panning depends on the source as seen from the listener. Turned to face +X, the listener has
  // +Z on the left, so a source at (0, 0, 4) must be louder there. With the listener at x = 10 and
  // the source at x = 4, the offset is -6: left again, though the source's own x is positive.
  backend->SetListener(p.listener, p.facing);
  const VoiceId v = backend->CreateVoice(SineClip(1.0f));
  backend->SetLoop(v, true);
  backend->SetPosition(v, p.source, true);
  backend->Play(v, 0);
  const std::vector<float> out = rig.Settled();
  const float left = ChannelRms(out, 0);
  const float right = ChannelRms(out, 1);
  if (p.louder == 1) {
    EXPECT_GT(right, left * 1.5f) << p.what;
  } else {
    EXPECT_GT(left, right * 1.5f) << p.what;
  }
}

// Left-handed world: +X right, +Y up, +Z forward; Euler(0, 90, 0) turns +Z towards +X.
INSTANTIATE_TEST_SUITE_P(
    Places, OpenAlPanning,
    ::testing::Values(
        Placement{"right of the listener", {}, Quaternion::identity(), {4, 0, 0}, 1},
        Placement{"left of the listener", {}, Quaternion::identity(), {-4, 0, 0}, 0},
        Placement{"ahead, listener turned right", {}, Quaternion::Euler(0, 90, 0), {0, 0, 4}, 0},
        Placement{"behind, listener turned right", {}, Quaternion::Euler(0, 90, 0), {0, 0, -4}, 1},
        Placement{"listener moved past the source", {10, 0, 0}, Quaternion::identity(), {4, 0, 0}, 0}));

TEST(OpenAlPanningFlat, AFlatVoiceStaysCentred) {
  LoopbackRig rig(true);
  ASSERT_NE(rig.backend, nullptr);
  const VoiceId v = rig.backend->CreateVoice(SineClip(1.0f));
  // Far to the right, where a spatial voice would lean to one ear and fade. With the last argument
  // false the position must change neither balance nor level.
  rig.backend->SetPosition(v, {50, 0, 0}, false);
  rig.backend->Play(v, 0);
  const std::vector<float> out = rig.Settled();
  EXPECT_NEAR(ChannelRms(out, 0), ChannelRms(out, 1), 1e-3f);
  EXPECT_GT(Rms(out), kLoud);
}

INSTANTIATE_TEST_SUITE_P(Samples, OpenAlLoopback, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Float" : "Int16"; });

}  // namespace
}  // namespace hh
