/*
 * Turns script text into a list of checked commands. ParseScript cuts the text into lines and has
 * SplitWords break each into words; ParseLine then finds the command in the table of FindSpec,
 * checks the number of arguments and calls that entry's parser, which fills a ScriptCommand. A
 * parser returns nothing on success and the reason on failure, and the first failure empties the
 * command list, so a script is taken whole or not at all. LoadScript only reads a file and hands
 * its content on.
 */
#include "app/script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/key_names.h"
#include "platform/core/value_text.h"

namespace hh::app {

namespace {

// Views one line of the script text, so it must not outlive that text. The commands hold copies of
// what they need.
struct Line {
  std::string_view raw;
  std::vector<Word> words;  // words[0] is the command

  // Needs at least one word, or the subtraction wraps around; ParseScript skips lines without
  // words before any parser sees them.
  size_t argc() const { return words.size() - 1; }
  const std::string& arg(size_t i) const { return words[i + 1].text; }
  // Argument i and everything after it, as written (one quoted word is taken unquoted).
  std::string rest(size_t i) const {
    // A single last word comes back without its quotes. With several words the raw text is cut
    // from the first to the end of the last, so in "type A/B one  two" rest(1) keeps both spaces,
    // and any quotes stay as typed. A comment after the words is not included.
    if (i + 1 == argc()) return arg(i);
    size_t begin = words[i + 1].begin;
    return std::string(raw.substr(begin, words.back().end - begin));
  }
};

// Each parser fills the command from the line's arguments, or returns why it cannot.
using Parser = std::optional<std::string> (*)(const Line&, ScriptCommand&);

// One row of the command table. Parsers index their arguments without checking, so minArgs must
// cover each argument a parser reads unconditionally.
struct Spec {
  std::string_view name;
  CommandKind kind;
  std::string_view usage;
  size_t minArgs;
  size_t maxArgs;
  bool trailing;  // the last argument takes the rest of the line
  Parser parse;
};

std::string Quote(std::string_view s) {
  return "'" + std::string(s) + "'";
}

std::optional<std::string> Number(const std::string& word, std::string_view what, float& out) {
  auto v = text::ToFloat(word);
  // Infinity and NaN are refused along with text that is no number, so they cannot reach waits,
  // drags, sliders or tilts.
  if (!v || !std::isfinite(*v)) return std::string(what) + " must be a number, got " + Quote(word);
  out = *v;
  return std::nullopt;
}

std::optional<std::string> Path(const Line& l, ScriptCommand& c) {
  c.path = l.arg(0);
  // A quoted empty word counts as an argument and passes the count check, so it has to be caught
  // here.
  if (c.path.empty()) return std::string("empty path");
  return std::nullopt;
}

std::optional<std::string> Member(const std::string& word, std::string_view what, ScriptCommand& c) {
  // Splits at the first dot: Player.speed gives class Player and member speed, while A.b.c gives
  // class A and member b.c. A missing part on either side, as in .speed or Player., is an error.
  size_t dot = word.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == word.size())
    return "expected Class." + std::string(what) + ", got " + Quote(word);
  c.className = word.substr(0, dot);
  c.member = word.substr(dot + 1);
  return std::nullopt;
}

std::optional<std::string> NoArgs(const Line&, ScriptCommand&) {
  return std::nullopt;
}

std::optional<std::string> Frames(const Line& l, ScriptCommand& c) {
  // Zero is allowed here and advances nothing, whereas FrameSpan asks for at least one frame.
  auto n = text::ToInt(l.arg(0));
  if (!n || *n < 0) return "frame count must be a whole number >= 0, got " + Quote(l.arg(0));
  c.count = *n;
  return std::nullopt;
}

std::optional<std::string> FrameSpan(const Line& l, ScriptCommand& c) {
  auto n = text::ToInt(l.arg(0));
  if (!n || *n < 1) return "frame count must be a whole number >= 1, got " + Quote(l.arg(0));
  c.count = *n;
  return std::nullopt;
}

std::optional<std::string> Wait(const Line& l, ScriptCommand& c) {
  float s = 0;
  if (auto e = Number(l.arg(0), "seconds", s)) return e;
  if (s < 0) return "seconds must be >= 0, got " + Quote(l.arg(0));
  c.seconds = s;
  return std::nullopt;
}

// The autopilot plays for at most this long when the script does not say.
constexpr double kAutopilotSeconds = 900;

std::optional<std::string> Autopilot(const Line& l, ScriptCommand& c) {
  // The default is set first, so a line without an argument is complete at this point. The
  // argument count must be tested before arg(0) is read, because this command accepts none.
  c.seconds = kAutopilotSeconds;
  if (l.argc() == 0) return std::nullopt;
  float s = 0;
  if (auto e = Number(l.arg(0), "seconds", s)) return e;
  if (s <= 0) return "seconds must be > 0, got " + Quote(l.arg(0));
  c.seconds = s;
  return std::nullopt;
}

std::optional<std::string> Drag(const Line& l, ScriptCommand& c) {
  if (auto e = Path(l, c)) return e;
  if (auto e = Number(l.arg(1), "DX", c.numbers.x)) return e;
  return Number(l.arg(2), "DY", c.numbers.y);
}

std::optional<std::string> SliderValue(const Line& l, ScriptCommand& c) {
  if (auto e = Path(l, c)) return e;
  return Number(l.arg(1), "slider value", c.numbers.x);
}

std::optional<std::string> ToggleState(const Line& l, ScriptCommand& c) {
  if (auto e = Path(l, c)) return e;
  if (l.arg(1) != "on" && l.arg(1) != "off") return "expected on or off, got " + Quote(l.arg(1));
  c.on = l.arg(1) == "on";
  return std::nullopt;
}

std::optional<std::string> Type(const Line& l, ScriptCommand& c) {
  if (auto e = Path(l, c)) return e;
  // A quoted empty word is accepted, which lets a script set a field to empty text.
  c.text = l.rest(1);
  return std::nullopt;
}

std::optional<std::string> Key(const Line& l, ScriptCommand& c) {
  if (l.arg(0) != "down" && l.arg(0) != "up") return "expected down or up, got " + Quote(l.arg(0));
  c.on = l.arg(0) == "down";
  // Takes the rest of the line so that a key name with spaces needs no quotes: "key down left
  // shift" looks up "left shift".
  c.member = l.rest(1);
  if (!IsKeyName(c.member)) return "unknown key " + Quote(c.member);
  return std::nullopt;
}

std::optional<std::string> Tilt(const Line& l, ScriptCommand& c) {
  if (auto e = Number(l.arg(0), "X", c.numbers.x)) return e;
  if (auto e = Number(l.arg(1), "Y", c.numbers.y)) return e;
  return Number(l.arg(2), "Z", c.numbers.z);
}

std::optional<std::string> Call(const Line& l, ScriptCommand& c) {
  if (auto e = Path(l, c)) return e;
  if (auto e = Member(l.arg(1), "Operation", c)) return e;
  // Tells a call without an argument from one given an empty quoted argument; text is empty in
  // both cases.
  c.hasText = l.argc() > 2;
  if (c.hasText) c.text = l.rest(2);
  return std::nullopt;
}

std::optional<std::string> Get(const Line& l, ScriptCommand& c) {
  if (auto e = Path(l, c)) return e;
  return Member(l.arg(1), "field", c);
}

std::optional<std::string> Set(const Line& l, ScriptCommand& c) {
  // Shares the path and Class.field checks with the get command, then takes the value as text
  // without checking it against the field.
  if (auto e = Get(l, c)) return e;
  c.text = l.rest(2);
  return std::nullopt;
}

// The type word comes first, so the key is argument 1 and the value starts at argument 2. The
// value stays text, and the int and float checks here are what ScenarioPlayer::Prefs relies on
// when it converts again.
std::optional<std::string> SetPref(const Line& l, ScriptCommand& c) {
  const std::string& type = l.arg(0);
  c.path = l.arg(1);
  c.text = l.rest(2);
  if (c.path.empty()) return std::string("empty key");
  if (type == "string") {
    c.prefType = PrefsStore::Type::String;
  } else if (type == "int") {
    c.prefType = PrefsStore::Type::Int;
    if (!text::ToInt(c.text)) return "int value expected, got " + Quote(c.text);
  } else if (type == "float") {
    c.prefType = PrefsStore::Type::Float;
    if (!text::ToFloat(c.text)) return "float value expected, got " + Quote(c.text);
  } else {
    return "expected int, float or string, got " + Quote(type);
  }
  return std::nullopt;
}

std::optional<std::string> PrefKey(const Line& l, ScriptCommand& c) {
  c.path = l.arg(0);
  if (c.path.empty()) return std::string("empty key");
  return std::nullopt;
}

std::optional<std::string> File(const Line& l, ScriptCommand& c) {
  c.path = l.arg(0);
  if (c.path.empty()) return std::string("empty file name");
  return std::nullopt;
}

// Compares names exactly, including case. The table is static, so the returned pointer stays
// valid; null means there is no such command. A new command needs a row here and a case in
// ScenarioPlayer::Execute.
const Spec* FindSpec(std::string_view name) {
  static const Spec kSpecs[] = {
      {"frames", CommandKind::Frames, "frames N", 1, 1, false, Frames},
      {"wait", CommandKind::Wait, "wait SECONDS", 1, 1, false, Wait},
      {"click", CommandKind::Click, "click PATH", 1, 1, false, Path},
      {"press", CommandKind::Press, "press PATH", 1, 1, false, Path},
      {"release", CommandKind::Release, "release PATH", 1, 1, false, Path},
      {"drag", CommandKind::Drag, "drag PATH DX DY", 3, 3, false, Drag},
      {"slider", CommandKind::Slider, "slider PATH V", 2, 2, false, SliderValue},
      {"toggle", CommandKind::Toggle, "toggle PATH on|off", 2, 2, false, ToggleState},
      {"type", CommandKind::Type, "type PATH TEXT", 2, 2, true, Type},
      {"key", CommandKind::Key, "key down|up NAME", 2, 2, true, Key},
      {"tilt", CommandKind::Tilt, "tilt X Y Z", 3, 3, false, Tilt},
      {"call", CommandKind::Call, "call PATH Class.Operation [ARG]", 2, 3, true, Call},
      {"get", CommandKind::Get, "get PATH Class.field", 2, 2, false, Get},
      {"set", CommandKind::Set, "set PATH Class.field VALUE", 3, 3, true, Set},
      {"set-pref", CommandKind::SetPref, "set-pref int|float|string KEY VALUE", 3, 3, true, SetPref},
      {"print-pref", CommandKind::PrintPref, "print-pref KEY", 1, 1, false, PrefKey},
      {"dump-prefs", CommandKind::DumpPrefs, "dump-prefs", 0, 0, false, NoArgs},
      {"print-text", CommandKind::PrintText, "print-text PATH", 1, 1, false, Path},
      {"print-active", CommandKind::PrintActive, "print-active PATH", 1, 1, false, Path},
      {"print-transform", CommandKind::PrintTransform, "print-transform PATH", 1, 1, false, Path},
      {"print-texts", CommandKind::PrintTexts, "print-texts", 0, 0, false, NoArgs},
      {"tree", CommandKind::Tree, "tree", 0, 0, false, NoArgs},
      {"scene", CommandKind::Scene, "scene", 0, 0, false, NoArgs},
      {"scenes", CommandKind::Scenes, "scenes", 0, 0, false, NoArgs},
      {"screenshot", CommandKind::Screenshot, "screenshot FILE", 1, 1, false, File},
      {"print-fps", CommandKind::PrintFps, "print-fps N", 1, 1, false, FrameSpan},
      {"autopilot", CommandKind::Autopilot, "autopilot [SECONDS]", 0, 1, false, Autopilot},
  };
  for (const Spec& s : kSpecs)
    if (s.name == name) return &s;
  return nullptr;
}

// Parses one non-empty line; returns why it does not parse.
std::optional<std::string> ParseLine(const Line& l, ScriptCommand& c) {
  const Spec* spec = FindSpec(l.words[0].text);
  if (!spec) return "unknown command " + Quote(l.words[0].text);
  size_t n = l.argc();
  // For a trailing command maxArgs sets no limit, since extra words belong to the last argument:
  // "key down left shift" has three arguments against a maximum of two and still passes.
  if (n < spec->minArgs || (n > spec->maxArgs && !spec->trailing))
    return "usage: " + std::string(spec->usage);
  c.kind = spec->kind;
  return spec->parse(l, c);
}

}  // namespace

std::string ErrorLine(int line, std::string_view what) {
  if (line <= 0) return "[script] " + std::string(what);
  return "[script] line " + std::to_string(line) + ": " + std::string(what);
}

Script ParseScript(std::string_view text) {
  Script script;
  Line line;
  int number = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    line.raw = text.substr(0, nl);
    // The last line may lack a newline; the text then becomes empty and the loop ends. A newline
    // at the very end adds no further line.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    // Counted before blank and comment lines are skipped, so reported numbers match the file.
    ++number;
    std::string why;
    if (!SplitWords(line.raw, line.words, why)) {
      // Commands already parsed are dropped, keeping the rule that a script with an error has no
      // commands.
      script.commands.clear();
      script.error = ScriptError{number, why};
      return script;
    }
    if (line.words.empty()) continue;
    ScriptCommand c;
    c.line = number;
    if (auto e = ParseLine(line, c)) {
      script.commands.clear();
      script.error = ScriptError{number, *e};
      return script;
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

Script LoadScript(const std::string& file) {
  std::error_code ec;
  std::ifstream in;
  // The error code overload reports a failed lookup without throwing, and a directory is never
  // opened.
  if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
  std::ostringstream content;
  if (in.is_open()) content << in.rdbuf();
  // Tests the input stream and not content, because copying an empty file sets the fail bit on
  // content. An empty file is thus a valid script without commands.
  if (!in.is_open() || in.bad()) {
    Script s;
    s.error = ScriptError{0, "cannot read " + file};
    return s;
  }
  return ParseScript(content.str());
}

}  // namespace hh::app
