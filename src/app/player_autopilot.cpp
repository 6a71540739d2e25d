// `autopilot [SECONDS]`: the autopilot plays, a frame at a time, until its mission ends or the time is
// up, then lets go of everything and says in one line how it went.
#include "app/autopilot.h"
#include "app/scenario_player.h"
#include "platform/core/world.h"

namespace hh::app {

ScenarioPlayer::Outcome ScenarioPlayer::PlayAutopilot(const ScriptCommand& c) {
  if (!fingers_.empty()) return Fail(c, "release the pressed fingers before the autopilot plays");
  ++autopilotRuns_;
  Autopilot pilot(world_);
  if (c.on) pilot.BackToMenu();
  const double until = world_.time.unscaledTime + c.seconds;
  Outcome o = Outcome::Next;
  while (!pilot.done() && world_.time.unscaledTime < until) {
    pilot.BeforeFrame();
    if (Step(1) == Outcome::Stop) {
      o = Outcome::Stop;
      break;
    }
    pilot.AfterFrame();
  }
  pilot.LetGo();
  if (pilot.finished()) ++autopilotFinished_;
  out_ << pilot.Outcome() << '\n';
  return o;
}

Script AutopilotScript() {
  Script script = ParseScript("autopilot");
  script.commands.front().on = true;
  return script;
}

int ExitStatus(const ScenarioPlayer& player, const AppOptions& options, int status) {
  if (status != ScenarioPlayer::kCompleted || !options.autopilot) return status;
  return player.autopilotFinished() > 0 ? ScenarioPlayer::kCompleted : ScenarioPlayer::kUnfinished;
}

}  // namespace hh::app
