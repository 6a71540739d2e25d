#pragma once
// A scenario script: one command per line, '#' at the start of a word begins a comment (so "Name#2" in a
// path stays a path), blank lines are ignored, and a word with spaces is written in double quotes
// (\" and \\ inside them). Parsing checks every command's words up front, so a typo on the last line
// fails before the first frame runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/prefs_store.h"

namespace hh::app {

enum class CommandKind {
  Frames,
  Wait,
  Click,
  Press,
  Release,
  Drag,
  Slider,
  Toggle,
  Type,
  Key,
  Tilt,
  Call,
  Get,
  Set,
  SetPref,
  PrintPref,
  DumpPrefs,
  PrintText,
  PrintActive,
  PrintTransform,
  PrintTexts,
  Tree,
  Scene,
  Scenes,
  Screenshot,
  PrintFps,
  Autopilot,
};

struct ScriptCommand {
  CommandKind kind = CommandKind::Frames;
  int line = 0;
  std::string path;       // object path; pref key (set-pref, print-pref); file (screenshot)
  std::string className;  // call, get, set
  std::string member;     // operation or field; key name (key)
  std::string text;       // type TEXT, set VALUE, call ARG, set-pref VALUE
  bool hasText = false;   // call: an argument was given
  bool on = false;        // toggle on, key down
  int count = 0;          // frames; print-fps frames
  double seconds = 0;     // wait; autopilot (the most it plays)
  Vector3 numbers;        // drag DX DY, slider V (x), tilt X Y Z
  PrefsStore::Type prefType = PrefsStore::Type::Int;
};

struct ScriptError {
  int line = 0;
  std::string what;
};

struct Script {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;  // the first line that does not parse; commands is empty then
};

Script ParseScript(std::string_view text);
// Reads and parses the file; a file that cannot be read is an error on line 0 (reported without a line).
Script LoadScript(const std::string& file);

// "[script] line N: what", the form every failed command is reported in.
std::string ErrorLine(int line, std::string_view what);

// ---- the words of one line ----
struct Word {
  std::string text;
  size_t begin = 0;  // byte range in the line, quotes included
  size_t end = 0;
};
// Splits a line into words; false (with why) on an unterminated quote or text glued to a closing quote.
bool SplitWords(std::string_view line, std::vector<Word>& words, std::string& why);

}  // namespace hh::app
