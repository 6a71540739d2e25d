/*
 * Checks that a ClipWhenReady component leaves its AudioSource silent while the shared future is
 * unfulfilled, then hands over the clip, starts playback and disables itself on the tick after the
 * clip arrives.
 */
#include <gtest/gtest.h>

#include <future>

#include "content/menu/clip_when_ready.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace hh::content::menu {
namespace {

TEST(ClipWhenReadyTest, TheSourceGetsItsClipAndPlaysOnceTheWorkerIsDone) {
  WorldOptions o;
  o.echoLog = false;
  World world(o);
  world.AddSystem<AudioSystem>();
  GameObject& object = world.CreateObject("Music");
  AudioSource& source = object.AddComponent<AudioSource>();
  source.loop = true;
  std::promise<AudioClipPtr> made;
  ClipWhenReady& arrival = object.AddComponent<ClipWhenReady>();
  arrival.source = Ref<AudioSource>(&source);
  arrival.pending = made.get_future().share();

  // The promise is still unfulfilled here, so this tick must neither block on the future nor start
  // the source.
  world.Tick(1.0 / 60);
  EXPECT_FALSE(source.isPlaying()) << "nothing to play yet";
  EXPECT_TRUE(arrival.waiting());

  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(44100, 0.1f);
  made.set_value(clip);
  world.Tick(1.0 / 60);
  EXPECT_EQ(source.clip, clip);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FALSE(arrival.waiting());
  EXPECT_FALSE(arrival.enabled());
}

}  // namespace
}  // namespace hh::content::menu
