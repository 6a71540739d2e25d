#pragma once
// Plays a parsed scenario script against a world: pointer and key input as a finger and a keyboard
// would make them, widget changes as a player makes them, calls, field reads and writes through the
// class tables, and prints of what the player would see. Output lines go to out; a command that cannot
// run prints "[script] line N: <what>" and ends the run with status 2.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_options.h"
#include "app/frame_host.h"
#include "app/script.h"
#include "platform/core/math.h"

namespace hh {
class Component;
class GameObject;
class World;
}  // namespace hh

namespace hh::app {

class ScenarioPlayer {
 public:
  static constexpr int kCompleted = 0;
  static constexpr int kFailed = 2;
  static constexpr int kUnfinished = 1;  // --autopilot: the mission was not finished

  ScenarioPlayer(World& world, FrameHost& host, std::ostream& out);

  // kCompleted when the script ran to its end or the run was ended early (quit request, signal, window
  // closed); kFailed when the script did not parse or a command could not run.
  int Run(const Script& script);

  // Frames a drag spreads its movement over.
  static constexpr int kDragSteps = 5;

  // How many `autopilot` commands ran, and how many of them finished their mission.
  int autopilotRuns() const { return autopilotRuns_; }
  int autopilotFinished() const { return autopilotFinished_; }

 private:
  enum class Outcome { Next, Stop, Fail };
  struct Finger {
    int id;
    std::string path;
  };

  Outcome Execute(const ScriptCommand& c);
  Outcome Fail(const ScriptCommand& c, std::string_view what);
  Outcome Step(int frames);
  Outcome Wait(double seconds);
  // Looks up the command's path; prints the error and returns nullptr when nothing is there.
  GameObject* Target(const ScriptCommand& c);
  Component* TargetComponent(const ScriptCommand& c, GameObject*& object);

  // player_pointer.cpp
  Outcome Pointer(const ScriptCommand& c);
  Outcome Click(const ScriptCommand& c, Vector2 at);
  Outcome Press(const ScriptCommand& c, Vector2 at);
  Outcome Release(const ScriptCommand& c, Vector2 at);
  Outcome Drag(const ScriptCommand& c, Vector2 at);
  int FreeFinger() const;
  void WarnIfCovered(const ScriptCommand& c, const GameObject& target, Vector2 at);

  // player_widgets.cpp
  Outcome Widget(const ScriptCommand& c);
  Outcome Device(const ScriptCommand& c);

  // player_members.cpp
  Outcome Call(const ScriptCommand& c);
  Outcome Get(const ScriptCommand& c);
  Outcome Set(const ScriptCommand& c);

  // player_prints.cpp
  Outcome Print(const ScriptCommand& c);
  Outcome Prefs(const ScriptCommand& c);
  Outcome Screenshot(const ScriptCommand& c);
  // player_fps.cpp
  Outcome PrintFps(const ScriptCommand& c);
  // player_autopilot.cpp
  Outcome PlayAutopilot(const ScriptCommand& c);
  void PrintTree(const GameObject& object);
  void PrintTexts(const GameObject& object);

  World& world_;
  FrameHost& host_;
  std::ostream& out_;
  std::vector<Finger> fingers_;  // held down by press, lifted by release
  int autopilotRuns_ = 0;
  int autopilotFinished_ = 0;
};

// What --autopilot plays: the autopilot from the menu through the result screen back to the menu.
Script AutopilotScript();
// The exit status of a run: the player's, or 1 when an --autopilot run did not finish its mission.
int ExitStatus(const ScenarioPlayer& player, const AppOptions& options, int status);

// "fps F frame T ms median M ms busy B ms (BF fps) over N frames", the line print-fps writes.
std::string FpsLine(const FrameReport& r);

// A text on one output line: newlines and tabs written as \n and \t.
std::string OneLine(std::string_view text);

}  // namespace hh::app
