/*
 * Follows a source through its life: play, pause, loop, stop, disable, copy and destroy. Time
 * moves only when the world ticks, so the tests change a source, run some frames, then read its
 * clock and flags. The null device's live voice count shows whether voices are released along with
 * the sounds. One-shots are counted apart from the main clip, though both make isPlaying true.
 */
#include <gtest/gtest.h>

#include "audio/audio_test_fixture.h"

namespace hh::test {
namespace {

using AudioSourceTest = AudioTest;

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStops) {
  AudioSource& s = MakeSource(MakeClip(1));
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  Run(0.5);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5f, 1e-3);
  // This rounds to 29 frames, making 59 in all, or about 0.983 s, just before the end. The next
  // three frames carry it past 1 s.
  Run(0.49);
  EXPECT_TRUE(s.isPlaying());
  Run(0.05);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0);
  EXPECT_EQ(device->liveVoices(), 0);  // the voice went with it
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
  AudioSource& s = MakeSource(MakeClip(1));
  s.loop = true;
  s.Play();
  Run(2.5);
  EXPECT_TRUE(s.isPlaying());
  // 2.5 s of a 1 s clip is two full passes and a half.
  EXPECT_NEAR(s.time(), 0.5f, 1e-3);
}

struct PitchCase {
  float pitch;
  double endsAfter;  // seconds of a 1 s clip
};

class AudioPitch : public AudioTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioPitch, ScalesHowFastTheClipEnds) {
  AudioSource& s = MakeSource(MakeClip(1));
  s.pitch = GetParam().pitch;
  s.Play();
  // Checks 0.05 s either side of the end so that frame rounding cannot decide the result. At pitch
  // 2 that is 27 frames, then 33, around an end at frame 30.
  Run(GetParam().endsAfter - 0.05);
  EXPECT_TRUE(s.isPlaying());
  Run(0.1);
  EXPECT_FALSE(s.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioPitch,
                         ::testing::Values(PitchCase{1, 1}, PitchCase{2, 0.5}, PitchCase{0.5f, 2}));

TEST_F(AudioSourceTest, ZeroPitchHolds) {
  AudioSource& s = MakeSource(MakeClip(1));
  s.pitch = 0;
  s.Play();
  Run(3);
  // A pitch of 0 never reaches the end of the clip, so the source counts as playing until
  // something stops it.
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsAndUnPauseResumes) {
  AudioSource& s = MakeSource(MakeClip(1));
  s.Play();
  Run(0.25);
  s.Pause();
  // A paused source reports that it is not playing, so isPlaying alone cannot tell paused from
  // finished.
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  Run(2);
  EXPECT_NEAR(s.time(), 0.25f, 1e-3);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  Run(0.25);
  EXPECT_NEAR(s.time(), 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceUnlessIgnored) {
  AudioSource& held = MakeSource(MakeClip(1));
  AudioSource& ui = MakeSource(MakeClip(1));
  ui.ignoreListenerPause = true;
  held.Play();
  ui.Play();
  Run(0.25);
  SetListenerPaused(w, true);
  Run(0.5);
  // Unlike Pause on the source, a listener pause leaves isPlaying true; only the clock and the
  // device voice stop.
  EXPECT_TRUE(held.isPlaying());
  EXPECT_NEAR(held.time(), 0.25f, 1e-3);
  EXPECT_NEAR(ui.time(), 0.75f, 1e-3);
  // Voices are made in registration order: 1 for the held source, 2 for the other.
  ASSERT_NE(device->Find(1), nullptr);
  EXPECT_FALSE(device->Find(1)->playing);
  EXPECT_TRUE(device->Find(2)->playing);
  SetListenerPaused(w, false);
  Run(0.25);
  EXPECT_NEAR(held.time(), 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, AudioRunsOnUnscaledTime) {
  AudioSource& s = MakeSource(MakeClip(1));
  s.Play();
  // A time scale of 0 freezes scaled time, yet the clip must still advance by the full half
  // second.
  w.time.timeScale = 0;
  Run(0.5);
  EXPECT_NEAR(s.time(), 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAreTrackedUntilTheyEnd) {
  AudioSource& s = MakeSource(nullptr);
  AudioClipPtr click = MakeClip(0.25f, "click");
  s.PlayOneShot(click);
  Run(0.1);
  s.PlayOneShot(click, 0.5f);
  EXPECT_EQ(s.oneShotCount(), 2);
  EXPECT_TRUE(s.isPlaying());
  // The first click is now 0.3 s old and past its 0.25 s length, while the second is 0.2 s old and
  // still counted.
  Run(0.2);  // the first has ended
  EXPECT_EQ(s.oneShotCount(), 1);
  Run(0.1);
  EXPECT_EQ(s.oneShotCount(), 0);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(device->liveVoices(), 0);
  // A null clip is ignored and adds no entry.
  s.PlayOneShot(nullptr);
  EXPECT_EQ(s.oneShotCount(), 0);
}

TEST_F(AudioSourceTest, OneShotDoesNotDisturbTheClip) {
  AudioSource& s = MakeSource(MakeClip(1, "music"));
  s.Play();
  Run(0.2);
  s.PlayOneShot(MakeClip(0.1f));
  Run(0.2);
  // The clip's clock shows the full 0.4 s, although a 0.1 s one-shot started and ended in the
  // meantime.
  EXPECT_NEAR(s.time(), 0.4f, 1e-3);
  EXPECT_EQ(s.oneShotCount(), 0);
  s.PlayOneShot(MakeClip(1));
  s.Stop();  // stops the one-shots as well
  EXPECT_EQ(s.oneShotCount(), 0);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  AudioSource& s = MakeSource(MakeClip(1));
  s.Play();
  Run(0.5);
  s.Play();
  EXPECT_FLOAT_EQ(s.time(), 0);
  Run(0.1);
  EXPECT_NEAR(s.time(), 0.1f, 1e-3);
  // Only 0.1 s of the clip is left after the jump, so 0.2 s of frames must end it.
  s.SetTime(0.9f);
  Run(0.2);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
  AudioSource& s = MakeSource(MakeClip(1));
  s.Play();
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  // Deactivating the object also takes the source out of the system's list, and activating it puts
  // it back.
  EXPECT_TRUE(audio->sources().empty());
  // Set while the object is inactive, because the flag is acted on when the source is enabled
  // again.
  s.playOnAwake = true;
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio->sources().size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnADisabledSourceWarnsAndDoesNothing) {
  AudioSource& s = MakeSource(MakeClip(1));
  s.SetEnabled(false);
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(w.log.Contains(LogLevel::Warning, "Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  AudioSource& s = MakeSource(nullptr);
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  Run(0.1);
  EXPECT_EQ(device->liveVoices(), 0);
}

TEST_F(AudioSourceTest, NewClipWhilePlayingStopsTheOld) {
  AudioSource& s = MakeSource(MakeClip(1, "a"));
  s.Play();
  Run(0.1);
  // The clip is a plain field, so the swap is noticed during the frames that follow. The new clip
  // does not start by itself; Play must be called again.
  s.clip = MakeClip(1, "b");
  Run(0.1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DestroyReleasesVoicesAndRegistry) {
  AudioSource& s = MakeSource(MakeClip(1));
  s.Play();
  s.PlayOneShot(MakeClip(1));
  Run(0.1);
  // One voice for the clip and one for the one-shot.
  EXPECT_EQ(device->liveVoices(), 2);
  w.Destroy(s.gameObject());
  Run(0.1);
  EXPECT_EQ(device->liveVoices(), 0);
  EXPECT_TRUE(audio->sources().empty());
}

TEST_F(AudioSourceTest, WorldTornDownWhilePlaying) {
  auto other = std::make_unique<World>(QuietWorld());
  // A separate world lets the test choose the moment of destruction, which the fixture's own world
  // would not allow.
  other->AddSystem<AudioSystem>();
  auto& s = other->CreateObject("S").AddComponent<AudioSource>();
  s.clip = MakeClip(1);
  s.Play();
  other->Tick(0.1);
  other.reset();  // sources go before the system; nothing dangles (checked by the sanitizers)
  SUCCEED();
}

TEST_F(AudioSourceTest, CopyIsSilentUntilPlayed) {
  AudioSource& s = MakeSource(MakeClip(1, "horn"));
  s.volume = 0.3f;
  s.Play();
  // Settings and the shared clip pointer are copied, but the playing state is not. The copy also
  // stays quiet because MakeSource cleared playOnAwake, and the copy carries that setting.
  GameObject& copy = w.Instantiate(s.gameObject());
  auto* c = copy.GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->volume, 0.3f);
  EXPECT_EQ(c->clip, s.clip);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(audio->sources().size(), 2u);
}

// Reads, writes and calls the source through its class information, with every value as text. A
// clip reads as its name, and the text "null" clears it.
TEST_F(AudioSourceTest, BoundByName) {
  AudioSource& s = MakeSource(MakeClip(1, "horn"));
  const ClassInfo& info = s.GetClass();
  EXPECT_EQ(info.FindField("clip")->get(s, nullptr), "horn");
  ASSERT_TRUE(info.FindField("volume")->set(s, "0.25", nullptr));
  EXPECT_FLOAT_EQ(s.volume, 0.25f);
  info.FindMethod("Play")->call(s, Arg::None());
  EXPECT_EQ(info.FindField("isPlaying")->get(s, nullptr), "true");
  info.FindMethod("Stop")->call(s, Arg::None());
  EXPECT_EQ(info.FindField("isPlaying")->get(s, nullptr), "false");
  EXPECT_TRUE(info.FindField("clip")->set(s, "null", nullptr));
  EXPECT_EQ(s.clip, nullptr);
}

}  // namespace
}  // namespace hh::test
