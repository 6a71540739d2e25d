/*
 * Plays one script in a world built for that run alone. The script is read first, so a bad one
 * fails before a world exists; then the saved state is checked, the systems and service settings
 * go in, and the scene is loaded. The player then runs its frames through the host's Advance.
 */
#include "app/headless_runner.h"

#include <iostream>

#include "app/game_setup.h"
#include "app/quit_signals.h"
#include "app/scenario_player.h"
#include "platform/core/world.h"

namespace hh::app {

bool HeadlessHost::Advance() {
  if (int s = signals_.Poll()) {
    world_.log.Info(std::string(QuitSignals::Name(s)) + " received, quitting");
    return false;
  }
  world_.Tick(dt_);
  return !world_.quitRequested();
}

int RunHeadless(const AppOptions& options, std::ostream& out) {
  QuitSignals signals;
  Script script = options.autopilot ? AutopilotScript() : LoadScript(options.script);
  if (script.error) {
    out << ErrorLine(script.error->line, script.error->what) << '\n' << std::flush;
    return ScenarioPlayer::kFailed;
  }

  World world(GameWorldOptions(options, 1));
  if (int refused = CheckSavedState(world, std::cerr)) return refused;
  SetUpGameWorld(world);
  ApplyServiceOptions(world, options, false);
  // The build list is filled by SetUpGameWorld, so the scene number cannot be checked earlier.
  if (options.scene >= int(world.buildList().size())) {
    out << "[script] no scene " << options.scene << " in the build list (" << world.buildList().size()
        << " scenes)\n"
        << std::flush;
    return ScenarioPlayer::kFailed;
  }
  world.LoadSceneNow(options.scene);

  HeadlessHost host(world, signals, options.dt);
  ScenarioPlayer player(world, host, out);
  // A completed autopilot run in which no mission finished becomes kUnfinished here; other
  // statuses pass through.
  const int status = ExitStatus(player, options, player.Run(script));
  world.Shutdown();
  out << std::flush;
  return status;
}

}  // namespace hh::app
