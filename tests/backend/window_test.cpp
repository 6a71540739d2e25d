/*
 * Runs the whole window loop on a hidden window and checks what ends it, how SDL events reach the
 * world, and how long a frame waits. The tests act from the hook that runs before a frame, where
 * the frame count is the number of frames already finished. An event pushed there is polled at the
 * start of the next turn, after the current frame's tick. The frame limit in the options ends the
 * loop when nothing else does.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/world.h"
#include "platform/render/render_scene.h"
#include "platform/window/frame_pacer.h"
#include "platform/window/window.h"

namespace hh {
namespace {

class QuitProbe : public Behaviour {
  HH_CLASS(QuitProbe, Behaviour)

 public:
  // Belongs to the test and must be set before the world shuts down, as the handler writes through
  // it without a check.
  int* quits = nullptr;
  void OnApplicationQuit() override { ++*quits; }
};
HH_BIND(QuitProbe) {}

// SDL's offscreen driver needs no display. Tests that end the loop by themselves pass a limit well
// above the frame they stop at, so reaching the limit would show up as a wrong frame count.
WindowOptions Offscreen(int frames) {
  WindowOptions o;
  o.window.width = 200;
  o.window.height = 120;
  o.window.hidden = true;
  o.window.videoDriver = "offscreen";
  o.maxFrames = frames;
  return o;
}

TEST(RunWindowTest, RunsFramesThenShutsTheWorldDown) {
  World world(WorldOptions{.echoLog = false, .captureLog = true});
  world.AddSystem<RenderScene>();
  int quits = 0;
  world.CreateObject("Probe").AddComponent<QuitProbe>().quits = &quits;
  EXPECT_EQ(RunWindow(world, Offscreen(3)), 0);
  EXPECT_EQ(world.time.frameCount, 3u);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(world.app.screenWidth, 200);
  EXPECT_EQ(world.app.screenHeight, 120);
  // The test itself adds only the scene system, so the renderer was set up along the way, and it
  // can still be looked up after the loop has returned.
  ASSERT_NE(world.GetSystem<GlRenderer>(), nullptr);
}

TEST(RunWindowTest, QuitRequestEndsTheLoop) {
  World world(WorldOptions{.echoLog = false, .captureLog = true});
  WindowOptions o = Offscreen(100);
  o.beforeFrame = [](World& w) {
    if (w.time.frameCount == 4) w.app.Quit();
  };
  EXPECT_EQ(RunWindow(world, o), 0);
  // The quit is asked for with four frames done. The frame under way still completes, which makes
  // five.
  EXPECT_EQ(world.time.frameCount, 5u);
}

TEST(RunWindowTest, WindowCloseEndsTheLoop) {
  World world(WorldOptions{.echoLog = false, .captureLog = true});
  WindowOptions o = Offscreen(100);
  o.beforeFrame = [](World& w) {
    if (w.time.frameCount != 2) return;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  };
  EXPECT_EQ(RunWindow(world, o), 0);
  // The event is pushed with two frames done, the third still runs, and the next poll ends the
  // loop before a fourth.
  EXPECT_EQ(world.time.frameCount, 3u);
}

TEST(RunWindowTest, F11TogglesFullScreen) {
  World world(WorldOptions{.echoLog = false, .captureLog = true});
  WindowOptions o = Offscreen(4);
  o.beforeFrame = [](World& w) {
    // Presses the key just once, because a second press would switch back to a window.
    if (w.time.frameCount != 1) return;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
  };
  EXPECT_EQ(RunWindow(world, o), 0);
  EXPECT_TRUE(world.app.fullScreen);
}

TEST(RunWindowTest, MouseBecomesTouchZeroWithoutAnInputHook) {
  World world(WorldOptions{.echoLog = false, .captureLog = true});
  WindowOptions o = Offscreen(5);
  std::vector<Touch> seen;
  o.beforeFrame = [&](World& w) {
    if (w.time.frameCount == 1) {
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 50;
      e.button.y = 20;  // from the top
      SDL_PushEvent(&e);
    }
    // Pushed before frame 2's tick, polled at the start of the next loop turn, sampled by its tick.
    if (w.time.frameCount == 3) seen = w.input.touches();
  };
  EXPECT_EQ(RunWindow(world, o), 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].fingerId, 0);
  EXPECT_FLOAT_EQ(seen[0].position.x, 50);
  // The window is 120 high, so 20 from the top is 100 from the bottom.
  EXPECT_FLOAT_EQ(seen[0].position.y, 100) << "screen y counts from the bottom";
}

TEST(RunWindowTest, AnInputHookReceivesTheEventsInstead) {
  World world(WorldOptions{.echoLog = false, .captureLog = true});
  WindowOptions o = Offscreen(3);
  int keys = 0;
  o.onEvent = [&](const SDL_Event& e) { keys += e.type == SDL_KEYDOWN ? 1 : 0; };
  o.beforeFrame = [](World& w) {
    if (w.time.frameCount != 0) return;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&e);
  };
  EXPECT_EQ(RunWindow(world, o), 0);
  EXPECT_EQ(keys, 1);
  EXPECT_FALSE(world.input.GetKey("W")) << "the basic mapping stays out of the way";
}

struct PaceCase {
  double elapsed;
  int target;
  double expected;
};

class FramePacerTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, WaitsOnlyForWhatIsLeftOfTheFrame) {
  const PaceCase& c = GetParam();
  EXPECT_NEAR(RemainingFrameTime(c.elapsed, c.target), c.expected, 1e-9);
}

// A target of 60 allows about 16.7 ms, so 4 ms of work leaves about 12.7. A frame that took 30 ms
// gets zero and not a negative wait, and targets of 0 and -1 mean no wait at all.
INSTANTIATE_TEST_SUITE_P(Targets, FramePacerTest,
                         ::testing::Values(PaceCase{0.004, 60, 1.0 / 60 - 0.004}, PaceCase{0.001, 500, 0.001},
                                           PaceCase{0.030, 60, 0}, PaceCase{0.001, -1, 0},
                                           PaceCase{0.001, 0, 0}, PaceCase{1.0 / 60, 60, 0}));

}  // namespace
}  // namespace hh
