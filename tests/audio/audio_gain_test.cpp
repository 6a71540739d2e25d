/*
 * Checks how loud a source ends up: its own volume, the listener's volume, mute and distance all
 * feed one effective gain. Some tests ask the audio system for that gain directly, while others
 * run frames and read what reached the null device's voice. The rest cover listener state kept in
 * the system, worlds that have no audio system, and the reuse of voice ids.
 */
#include <gtest/gtest.h>

#include "audio/audio_test_fixture.h"

namespace hh::test {
namespace {

using AudioGainTest = AudioTest;

TEST_F(AudioGainTest, VolumeTimesListenerVolume) {
  AudioSource& s = MakeSource(MakeClip(1));
  s.volume = 0.5f;
  EXPECT_FLOAT_EQ(audio->EffectiveGain(s), 0.5f);
  SetListenerVolume(w, 0.8f);
  EXPECT_FLOAT_EQ(audio->EffectiveGain(s), 0.4f);
  EXPECT_FLOAT_EQ(ListenerVolume(w), 0.8f);
  SetListenerVolume(w, 3);  // clamped
  EXPECT_FLOAT_EQ(ListenerVolume(w), 1);
  // The product would be 2 x 1, so this shows the result is limited to 1 as well as the listener
  // volume.
  s.volume = 2;
  EXPECT_FLOAT_EQ(audio->EffectiveGain(s), 1);
}

TEST_F(AudioGainTest, MuteGivesZeroButKeepsTime) {
  AudioSource& s = MakeSource(MakeClip(1));
  s.mute = true;
  s.Play();
  Run(0.5);
  EXPECT_FLOAT_EQ(audio->EffectiveGain(s), 0);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5f, 1e-3);
  // The first voice made on a fresh device has id 1, which is how these tests find it.
  ASSERT_NE(device->Find(1), nullptr);
  EXPECT_FLOAT_EQ(device->Find(1)->gain, 0);
  s.mute = false;
  // The device learns of a changed gain during a tick, so one frame must pass before the voice is
  // read.
  Run(1.0 / 60);
  EXPECT_FLOAT_EQ(device->Find(1)->gain, 1);
}

TEST_F(AudioGainTest, ListenerComponentSetsTheGlobalState) {
  AudioListener& l = MakeListener();
  AudioSource& s = MakeSource(MakeClip(1));
  l.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.25f);
  EXPECT_FLOAT_EQ(audio->EffectiveGain(s), 0.25f);
  // Sets pause by field name and from text, and the change must reach the system just as a direct
  // call would.
  ASSERT_TRUE(l.GetClass().FindField("pause")->set(l, "true", nullptr));
  EXPECT_TRUE(audio->paused());
  EXPECT_TRUE(ListenerPaused(w));
  EXPECT_EQ(audio->listener(), &l);
  l.gameObject().SetActive(false);
  EXPECT_EQ(audio->listener(), nullptr);
  EXPECT_TRUE(audio->paused());  // global, not the component's
}

// One source distance and blend with the gain they should give, for a minDistance of 1 and a
// maxDistance of 100.
struct DistanceCase {
  float distance;
  float blend;
  float expected;
};

class AudioDistance : public AudioTest, public ::testing::WithParamInterface<DistanceCase> {};

// The distance is held between the two limits and the gain is minDistance divided by it, so 2
// gives 0.5. The blend then moves from 1 towards that value: at distance 10 and blend 0.5 it is
// halfway between 1 and 0.1, or 0.55. Listener and source share y = 1, so the x offset is the
// whole distance.
TEST_P(AudioDistance, LogarithmicRolloffBlendedBySpatialBlend) {
  MakeListener({0, 1, 0});
  AudioSource& s = MakeSource(MakeClip(1), {GetParam().distance, 1, 0});
  s.spatialBlend = GetParam().blend;
  s.minDistance = 1;
  s.maxDistance = 100;
  EXPECT_NEAR(audio->EffectiveGain(s), GetParam().expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Distances, AudioDistance,
                         ::testing::Values(DistanceCase{0.5f, 1, 1},  // inside minDistance
                                           DistanceCase{1, 1, 1}, DistanceCase{2, 1, 0.5f},
                                           DistanceCase{10, 1, 0.1f},
                                           DistanceCase{200, 1, 0.01f},      // held at maxDistance
                                           DistanceCase{10, 0, 1},           // 2D ignores distance
                                           DistanceCase{10, 0.5f, 0.55f}));  // half way between

TEST_F(AudioGainTest, WithoutAListenerDistanceDoesNotAttenuate) {
  AudioSource& s = MakeSource(MakeClip(1), {50, 0, 0});
  s.spatialBlend = 1;
  EXPECT_FLOAT_EQ(audio->EffectiveGain(s), 1);
}

TEST_F(AudioGainTest, OneShotGainScalesAndPositionFollows) {
  MakeListener();
  AudioSource& s = MakeSource(nullptr, {4, 0, 0});
  s.spatialBlend = 1;
  s.minDistance = 2;
  s.PlayOneShot(MakeClip(1), 0.5f);
  Run(1.0 / 60);
  const auto* voice = device->Find(1);
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->playing);
  EXPECT_TRUE(voice->spatial);
  EXPECT_FLOAT_EQ(voice->gain, 0.25f);  // 2 / 4 x 0.5
  EXPECT_EQ(voice->position, Vector3(4, 0, 0));
  // The voice follows its source while it plays: at 8 the gain becomes 2 / 8 x 0.5 = 0.125 after
  // the next frame.
  s.transform().SetPosition({8, 0, 0});
  Run(1.0 / 60);
  EXPECT_FLOAT_EQ(device->Find(1)->gain, 0.125f);
  EXPECT_EQ(device->listenerPosition(), Vector3(0, 0, 0));
}

TEST(DistanceAttenuation, DegenerateRangesStayFinite) {
  EXPECT_FLOAT_EQ(AudioSystem::DistanceAttenuation(5, 0, 0), 1);   // zero range: no roll-off
  // With max read as 10, a distance of 5 lies inside the minimum and keeps full gain.
  EXPECT_FLOAT_EQ(AudioSystem::DistanceAttenuation(5, 10, 2), 1);  // max below min reads as min
}

TEST(AudioWithoutSystem, ListenerHelpersAreSafe) {
  World w(QuietWorld());
  EXPECT_FLOAT_EQ(ListenerVolume(w), 1);
  // With no system to hold the state, both setters do nothing and the getters return their
  // defaults, 1 and false.
  SetListenerVolume(w, 0);
  SetListenerPaused(w, true);
  EXPECT_FALSE(ListenerPaused(w));
  auto& s = w.CreateObject("S").AddComponent<AudioSource>();
  s.clip = MakeClip(1);
  s.Play();
  EXPECT_TRUE(s.isPlaying());  // flags work; nothing advances without the system
  w.Tick(0.5);
  EXPECT_FLOAT_EQ(s.time(), 0);
}

TEST(NullAudioBackend, ReusesDestroyedVoices) {
  NullAudioBackend b;
  const VoiceId a = b.CreateVoice(nullptr);
  const VoiceId c = b.CreateVoice(nullptr);
  EXPECT_NE(a, kNoVoice);
  EXPECT_NE(a, c);
  b.DestroyVoice(a);
  EXPECT_EQ(b.Find(a), nullptr);
  EXPECT_EQ(b.liveVoices(), 1);
  // A freed id is handed out again, so an id kept after DestroyVoice can come to name another
  // voice.
  EXPECT_EQ(b.CreateVoice(nullptr), a);
  b.SetGain(kNoVoice, 1);  // ignored
  // Destroying an unknown id must leave the live count unchanged.
  b.DestroyVoice(999);
  EXPECT_EQ(b.liveVoices(), 2);
}

}  // namespace
}  // namespace hh::test
