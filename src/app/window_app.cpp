// The windowed game: the world with the device back ends (SDL input, OpenAL audio, GL renderer) and the
// window's frame loop. A script given with --run plays in the window (how screenshots are made). With
// no display, or when no window can be made, the demo plays headless instead.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string_view>

#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "app/scenario_player.h"
#include "app/window_entry.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal/openal_backend.h"
#include "platform/core/world.h"
#include "platform/input/sdl/sdl_input.h"
#include "platform/window/window.h"

namespace hh::app {

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

int PlayHeadlessInstead(const AppOptions& options, const char* why) {
  AppOptions headless = options;
  headless.headless = true;
  if (headless.script.empty() && !headless.autopilot) headless.script = DemoScriptPath();
  std::printf("heavyhaul: %s; playing %s headless\n", why, headless.script.c_str());
  std::fflush(stdout);
  return RunHeadless(headless, std::cout);
}

// The scenario player's frames are window frames.
class WindowHost : public FrameHost {
 public:
  explicit WindowHost(WindowLoop& loop) : loop_(loop) {}
  bool Advance() override { return loop_.Step(); }
  bool hasView() const override { return true; }
  FrameReport RecentFrames(int count) const override {
    const FrameTimeSummary s = loop_.RecentFrames(count);
    const RenderCountSummary c = loop_.RecentCounts(count);
    FrameReport r{s.frames, s.frame, s.medianFrame, s.busy, c.frames ? c.drawCalls : -1, c.fragmentsPerPixel};
    r.byPass = c.byPass;
    r.passPerPixel = c.passPerPixel;
    return r;
  }

 private:
  WindowLoop& loop_;
};

}  // namespace

int RunWindow(const AppOptions& options) {
  if (!HasDisplay()) return PlayHeadlessInstead(options, "no display found");
  Script script;
  if (options.autopilot) {
    script = AutopilotScript();
  } else if (!options.script.empty()) {
    script = LoadScript(options.script);
    if (script.error) {
      std::cout << ErrorLine(script.error->line, script.error->what) << '\n' << std::flush;
      return ScenarioPlayer::kFailed;
    }
  }

  World world(GameWorldOptions(options, uint64_t(std::time(nullptr))));
  if (int refused = CheckSavedState(world, std::cerr)) return refused;
  world.app.urls.mode = UrlOpener::Mode::Desktop;
  SdlInput& input = world.AddSystem<SdlInput>(world.log);
  world.AddSystem<AudioSystem>(OpenAlBackend::Create(world.log));
  SetUpGameWorld(world);
  ApplyServiceOptions(world, options, true);
  if (options.scene < 0 || options.scene >= int(world.buildList().size())) {
    std::cout << "[script] no scene " << options.scene << " in the build list\n" << std::flush;
    return ScenarioPlayer::kFailed;
  }

  WindowOptions wopts;
  // Where the fragments go, pass by pass (bench/window_fps.sh -p); slows every frame down.
  if (const char* v = std::getenv("HH_FRAGMENT_PASSES"); v && std::string_view(v) == "1")
    wopts.renderer.countPasses = true;
  wopts.onEvent = [&](const SDL_Event& e) { input.Handle(e, world); };
  WindowLoop loop(world, wopts);
  if (!loop.Open()) return PlayHeadlessInstead(options, "no window could be opened");
  world.LoadSceneNow(options.scene);

  int status = 0;
  if (!script.commands.empty()) {
    WindowHost host(loop);
    ScenarioPlayer player(world, host, std::cout);
    status = ExitStatus(player, options, player.Run(script));
  } else {
    while (loop.Step()) {
    }
  }
  loop.Close();
  std::cout << std::flush;
  return status;
}

}  // namespace hh::app
