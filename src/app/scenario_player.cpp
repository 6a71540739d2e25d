/*
 * Runs a parsed script one command at a time and turns the result into an exit status. Run passes
 * each command to Execute, which picks a handler by kind; the handler answers Next to go on, Stop
 * when the host ends the run, or Fail after printing its error. Time moves only when a handler
 * calls the host's Advance, as Step and Wait do here, so commands without frames between them act
 * within the same frame. Target and TargetComponent are the shared lookups, and they report their
 * own failures.
 */
#include "app/scenario_player.h"

#include "platform/core/world.h"

namespace hh::app {

ScenarioPlayer::ScenarioPlayer(World& world, FrameHost& host, std::ostream& out)
    : world_(world), host_(host), out_(out) {}

int ScenarioPlayer::Run(const Script& script) {
  // A script that did not parse runs none of its commands.
  if (script.error) {
    out_ << ErrorLine(script.error->line, script.error->what) << '\n' << std::flush;
    return kFailed;
  }
  for (const ScriptCommand& c : script.commands) {
    // Checked before each command, so a quit requested by one command keeps the next from
    // starting. Ending this way still returns kCompleted.
    if (world_.quitRequested()) {
      world_.log.Info("quit requested; script stopped before line " + std::to_string(c.line));
      break;
    }
    Outcome o = Execute(c);
    // Flushed after each command, so a reader of the output sees its lines before the next command
    // starts.
    out_ << std::flush;
    if (o == Outcome::Fail) return kFailed;
    if (o == Outcome::Stop) {
      world_.log.Info("run ended during line " + std::to_string(c.line));
      break;
    }
  }
  return kCompleted;
}

ScenarioPlayer::Outcome ScenarioPlayer::Execute(const ScriptCommand& c) {
  switch (c.kind) {
    case CommandKind::Frames:
      return Step(c.count);
    case CommandKind::Wait:
      return Wait(c.seconds);
    case CommandKind::Click:
    case CommandKind::Press:
    case CommandKind::Release:
    case CommandKind::Drag:
      return Pointer(c);
    case CommandKind::Slider:
    case CommandKind::Toggle:
    case CommandKind::Type:
      return Widget(c);
    case CommandKind::Key:
    case CommandKind::Tilt:
      return Device(c);
    case CommandKind::Call:
      return Call(c);
    case CommandKind::Get:
      return Get(c);
    case CommandKind::Set:
      return Set(c);
    case CommandKind::SetPref:
    case CommandKind::PrintPref:
    case CommandKind::DumpPrefs:
      return Prefs(c);
    case CommandKind::Screenshot:
      return Screenshot(c);
    case CommandKind::PrintFps:
      return PrintFps(c);
    case CommandKind::Autopilot:
      return PlayAutopilot(c);
    case CommandKind::PrintText:
    case CommandKind::PrintActive:
    case CommandKind::PrintTransform:
    case CommandKind::PrintTexts:
    case CommandKind::Tree:
    case CommandKind::Scene:
    case CommandKind::Scenes:
      return Print(c);
  }
  // Reached only by a kind that has no case above, such as one newly added to the enum.
  return Fail(c, "command not handled");
}

// Prints the error and returns Outcome::Fail, so a handler can report and leave in one statement.
// Call it once per failed command.
ScenarioPlayer::Outcome ScenarioPlayer::Fail(const ScriptCommand& c, std::string_view what) {
  out_ << ErrorLine(c.line, what) << '\n' << std::flush;
  return Outcome::Fail;
}

ScenarioPlayer::Outcome ScenarioPlayer::Step(int frames) {
  for (int i = 0; i < frames; ++i)
    if (!host_.Advance()) return Outcome::Stop;
  return Outcome::Next;
}

ScenarioPlayer::Outcome ScenarioPlayer::Wait(double seconds) {
  // Unscaled time, so a paused game (timeScale 0) still lets the script wait. The small slack absorbs the
  // rounding of summed frame times (60 x 1/60 s is a hair under one second).
  const double until = world_.time.unscaledTime + seconds - 1e-9;
  // Tested before each frame, so a wait of 0 advances no frame, and a longer wait ends on the
  // first frame that reaches the target time.
  while (world_.time.unscaledTime < until)
    if (!host_.Advance()) return Outcome::Stop;
  return Outcome::Next;
}

GameObject* ScenarioPlayer::Target(const ScriptCommand& c) {
  GameObject* o = world_.FindByPath(c.path);
  if (!o) Fail(c, "no object at " + c.path);
  return o;
}

// The object is set even when the component is missing; only a null result means failure, and the
// error is printed by then.
Component* ScenarioPlayer::TargetComponent(const ScriptCommand& c, GameObject*& object) {
  object = Target(c);
  if (!object) return nullptr;
  Component* comp = object->GetComponentByClass(c.className);
  if (!comp) Fail(c, c.path + " has no " + c.className);
  return comp;
}

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\t') {
      // Carriage returns are dropped, so a Windows line end comes out as a single \n.
      out += "\\t";
    } else if (ch != '\r') {
      out += ch;
    }
  }
  return out;
}

}  // namespace hh::app
