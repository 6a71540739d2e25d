/*
 * Tests the script language on plain text, with no world behind it. SplitWords cuts one line into
 * words, ParseScript turns a whole text into commands with their line numbers, and LoadScript does
 * the same from a file. A script that does not parse carries an error with a line and a message
 * and an empty command list; ErrorLine joins the two into the text shown to the user. Good lines
 * mostly go through ParseOne, bad ones through a table.
 */
#include <gtest/gtest.h>

#include "app/script.h"

namespace hh::app {
namespace {

// Parses a line that must yield exactly one command. The checks are EXPECT because ASSERT works
// only in functions returning void; a failed parse therefore falls through to a default command,
// and the caller never indexes an empty vector.
ScriptCommand ParseOne(std::string_view line) {
  Script s = ParseScript(line);
  EXPECT_FALSE(s.error) << line << ": " << (s.error ? s.error->what : "");
  EXPECT_EQ(s.commands.size(), 1u) << line;
  return s.commands.empty() ? ScriptCommand{} : s.commands[0];
}

// SplitWords fills words and returns true, or returns false with the cause in why. An unquoted #
// at the start of a word opens a comment.
TEST(ScriptWords, QuotesCommentsAndOrdinals) {
  std::vector<Word> words;
  std::string why;
  ASSERT_TRUE(SplitWords(R"(click "Canvas/Main Menu/Play" # a comment)", words, why));
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[1].text, "Canvas/Main Menu/Play");

  // '#' inside a word is part of it: a later sibling's path.
  ASSERT_TRUE(SplitWords("print-active Canvas/Row#2/Label", words, why));
  // Still 2 although the vector already held two words: a call replaces the old content and does
  // not append.
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[1].text, "Canvas/Row#2/Label");

  // Inside quotes a backslash escapes a quote or another backslash.
  ASSERT_TRUE(SplitWords(R"(type Name "say \"hi\" \\ ok")", words, why));
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[2].text, R"(say "hi" \ ok)");

  // Empty quotes give an empty word, not a missing one, so a text can be set to nothing.
  ASSERT_TRUE(SplitWords(R"(type Name "")", words, why));
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[2].text, "");

  EXPECT_FALSE(SplitWords(R"(click "Canvas/Play)", words, why));
  EXPECT_EQ(why, "unterminated quote");
  // A closing quote must end the word; letters directly behind it are refused.
  EXPECT_FALSE(SplitWords(R"(click "Canvas"Play)", words, why));
}

TEST(ScriptParse, BlankLinesAndCommentsKeepLineNumbers) {
  Script s = ParseScript("# header\n\n   \nframes 3\r\n  # indented comment\nscene\n");
  ASSERT_FALSE(s.error);
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].kind, CommandKind::Frames);
  EXPECT_EQ(s.commands[0].count, 3);
  EXPECT_EQ(s.commands[0].line, 4);
  EXPECT_EQ(s.commands[1].kind, CommandKind::Scene);
  EXPECT_EQ(s.commands[1].line, 6);
}

// The commands share one struct, so a field can mean different things: on is the state of a toggle
// or the down of a key, and a slider's value sits in numbers.x.
TEST(ScriptParse, EveryCommandReadsItsArguments) {
  ScriptCommand c = ParseOne("wait 1.5");
  EXPECT_EQ(c.kind, CommandKind::Wait);
  EXPECT_DOUBLE_EQ(c.seconds, 1.5);

  c = ParseOne("autopilot");
  EXPECT_EQ(c.kind, CommandKind::Autopilot);
  EXPECT_DOUBLE_EQ(c.seconds, 900) << "a quarter of an hour when the script does not say";
  EXPECT_DOUBLE_EQ(ParseOne("autopilot 240").seconds, 240);

  c = ParseOne("drag Canvas/Wheel -40 12.5");
  EXPECT_EQ(c.kind, CommandKind::Drag);
  EXPECT_EQ(c.path, "Canvas/Wheel");
  EXPECT_FLOAT_EQ(c.numbers.x, -40);
  EXPECT_FLOAT_EQ(c.numbers.y, 12.5f);

  c = ParseOne("slider Canvas/Lever 0.25");
  EXPECT_EQ(c.kind, CommandKind::Slider);
  EXPECT_FLOAT_EQ(c.numbers.x, 0.25f);

  c = ParseOne("toggle Canvas/Music off");
  EXPECT_EQ(c.kind, CommandKind::Toggle);
  EXPECT_FALSE(c.on);
  EXPECT_TRUE(ParseOne("toggle Canvas/Music on").on);

  c = ParseOne("type Canvas/Name \"Big Truck\"");
  EXPECT_EQ(c.kind, CommandKind::Type);
  EXPECT_EQ(c.text, "Big Truck");

  // A key name may hold spaces without quotes, since it takes the rest of the line.
  c = ParseOne("key down Left Ctrl");
  EXPECT_EQ(c.kind, CommandKind::Key);
  EXPECT_TRUE(c.on);
  EXPECT_EQ(c.member, "Left Ctrl");
  // The C++ literal is a single backslash, which is an ordinary character outside quotes.
  EXPECT_EQ(ParseOne("key up \\").member, "\\");
  EXPECT_EQ(ParseOne("key up \"Return\"").member, "Return");
  EXPECT_EQ(ParseOne("key down Pad RT").member, "Pad RT") << "a pad's trigger presses a key of its own";
  EXPECT_EQ(ParseOne("key down Pad A").member, "Pad A");

  c = ParseOne("tilt 0.5 -1 0");
  EXPECT_EQ(c.kind, CommandKind::Tilt);
  EXPECT_FLOAT_EQ(c.numbers.y, -1);

  // The target splits at the dot into className and member. hasText tells a call without an
  // argument from one whose argument is empty.
  c = ParseOne("call Truck TruckMotor.SetGear 2");
  EXPECT_EQ(c.kind, CommandKind::Call);
  EXPECT_EQ(c.className, "TruckMotor");
  EXPECT_EQ(c.member, "SetGear");
  EXPECT_TRUE(c.hasText);
  EXPECT_EQ(c.text, "2");
  EXPECT_FALSE(ParseOne("call Truck TruckMotor.Start").hasText);

  // Class names may hold letters outside ASCII.
  c = ParseOne("set Truck Açık.offset (1, 2, 3)");
  EXPECT_EQ(c.kind, CommandKind::Set);
  EXPECT_EQ(c.className, "Açık");
  EXPECT_EQ(c.member, "offset");
  EXPECT_EQ(c.text, "(1, 2, 3)");  // the rest of the line, spacing kept

  // The pref's key goes into path. The value stays text, with its type beside it in prefType.
  c = ParseOne("set-pref float Volume 0.75");
  EXPECT_EQ(c.kind, CommandKind::SetPref);
  EXPECT_EQ(c.prefType, PrefsStore::Type::Float);
  EXPECT_EQ(c.path, "Volume");
  EXPECT_EQ(c.text, "0.75");
  EXPECT_EQ(ParseOne("set-pref string Name \"A  B\"").text, "A  B");

  EXPECT_EQ(ParseOne("screenshot \"out dir/menu.png\"").path, "out dir/menu.png");
}

struct KindCase {
  const char* line;
  CommandKind kind;
};

// Takes the commands that the test above leaves out and compares just their kind.
TEST(ScriptParse, CommandNamesMapToKinds) {
  const KindCase cases[] = {
      {"frames 1", CommandKind::Frames},
      {"click A", CommandKind::Click},
      {"press A", CommandKind::Press},
      {"release A", CommandKind::Release},
      {"get A B.c", CommandKind::Get},
      {"print-pref K", CommandKind::PrintPref},
      {"dump-prefs", CommandKind::DumpPrefs},
      {"print-text A", CommandKind::PrintText},
      {"print-active A", CommandKind::PrintActive},
      {"print-transform A", CommandKind::PrintTransform},
      {"print-texts", CommandKind::PrintTexts},
      {"tree", CommandKind::Tree},
      {"scene", CommandKind::Scene},
      {"scenes", CommandKind::Scenes},
  };
  for (const KindCase& k : cases) EXPECT_EQ(ParseOne(k.line).kind, k.kind) << k.line;
}

struct BadCase {
  const char* line;
  const char* error;
};

TEST(ScriptParse, BadArgumentsNameTheProblem) {
  // A wrong number of arguments gives the usage line; a wrong value gives a message quoting it.
  // The limits differ: wait refuses less than 0, while autopilot refuses 0 as well. The word nan
  // is refused as not a number, though common float parsers accept it.
  const BadCase cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"frames", "usage: frames N"},
      {"frames 2 3", "usage: frames N"},
      {"frames -1", "frame count must be a whole number >= 0, got '-1'"},
      {"frames 1.5", "frame count must be a whole number >= 0, got '1.5'"},
      {"wait soon", "seconds must be a number, got 'soon'"},
      {"wait -2", "seconds must be >= 0, got '-2'"},
      {"wait nan", "seconds must be a number, got 'nan'"},
      {"click", "usage: click PATH"},
      {"click A B", "usage: click PATH"},
      {"click \"\"", "empty path"},
      {"drag A 1", "usage: drag PATH DX DY"},
      {"drag A 1 up", "DY must be a number, got 'up'"},
      {"slider A", "usage: slider PATH V"},
      {"slider A half", "slider value must be a number, got 'half'"},
      {"toggle A yes", "expected on or off, got 'yes'"},
      {"type A", "usage: type PATH TEXT"},
      {"key press W", "expected down or up, got 'press'"},
      {"key down Hyperdrive", "unknown key 'Hyperdrive'"},
      {"key down Pad Turbo", "unknown key 'Pad Turbo'"},
      {"key down", "usage: key down|up NAME"},
      {"tilt 1 2", "usage: tilt X Y Z"},
      {"tilt 1 2 z", "Z must be a number, got 'z'"},
      {"call A Play", "expected Class.Operation, got 'Play'"},
      {"call A .Play", "expected Class.Operation, got '.Play'"},
      {"get A Class.", "expected Class.field, got 'Class.'"},
      {"get A B.c d", "usage: get PATH Class.field"},
      {"set A B.c", "usage: set PATH Class.field VALUE"},
      {"set-pref bool K 1", "expected int, float or string, got 'bool'"},
      {"set-pref int K 1.5", "int value expected, got '1.5'"},
      {"set-pref float K fast", "float value expected, got 'fast'"},
      {"set-pref int K", "usage: set-pref int|float|string KEY VALUE"},
      {"print-pref", "usage: print-pref KEY"},
      {"dump-prefs all", "usage: dump-prefs"},
      {"tree now", "usage: tree"},
      {"screenshot", "usage: screenshot FILE"},
      {"autopilot 0", "seconds must be > 0, got '0'"},
      {"autopilot soon", "seconds must be a number, got 'soon'"},
      {"autopilot 60 90", "usage: autopilot [SECONDS]"},
  };
  for (const BadCase& b : cases) {
    Script s = ParseScript(std::string("scene\n") + b.line + "\nscene\n");
    // Must be an ASSERT, as the next checks read through the error.
    ASSERT_TRUE(s.error) << b.line;
    EXPECT_EQ(s.error->line, 2) << b.line;
    EXPECT_EQ(s.error->what, b.error) << b.line;
    EXPECT_TRUE(s.commands.empty()) << b.line;
  }
}

// A quote cannot run on to the next line: the line break leaves it unterminated, and the error
// keeps the number 3 of the line where it opened.
TEST(ScriptParse, QuoteErrorsCarryTheirLine) {
  Script s = ParseScript("frames 1\n\nclick \"Canvas/Play\n");
  ASSERT_TRUE(s.error);
  EXPECT_EQ(s.error->line, 3);
  EXPECT_EQ(ErrorLine(s.error->line, s.error->what), "[script] line 3: unterminated quote");
}

// An error about the file as a whole has no line to name, so ErrorLine leaves out the "line N:"
// part.
TEST(ScriptParse, UnreadableFileIsReportedWithoutALine) {
  Script s = LoadScript("/nonexistent/dir/none.hhs");
  ASSERT_TRUE(s.error);
  EXPECT_EQ(ErrorLine(s.error->line, s.error->what), "[script] cannot read /nonexistent/dir/none.hhs");
  // On Linux a directory can be opened for reading and fails only at the read itself, so checking
  // the open alone would not be enough.
  EXPECT_TRUE(LoadScript("/").error);  // a directory is not a script
}

}  // namespace
}  // namespace hh::app
