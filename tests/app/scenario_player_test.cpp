/*
 * Plays short command scripts in a small fixture world and checks what came of them: the status
 * Play returns, the lines the script printed, the log, and the state of the probe object and the
 * widgets. A test hands its script to Play, then reads Lines(), Logged() or the objects directly.
 * State carries over from one Play to the next within a test: host.frames keeps counting and a
 * pressed finger stays down. Tests that compare Lines() again after another Play clear out first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/player_fixture.h"
#include "platform/ui/ui.h"

namespace hh::app::test {
namespace {

using ::testing::ElementsAre;

// Eleven commands give seven lines, because set prints nothing and call prints only when the
// operation hands back a value: Bump is silent, Add 3 prints the new count and Label prints the
// text.
TEST_F(PlayerTest, GetSetAndCallGoThroughTheClassTable) {
  ASSERT_EQ(Play("get Probe Probe.count\n"
                 "set Probe Probe.count 7\n"
                 "get Probe Probe.count\n"
                 "call Probe Probe.Bump\n"
                 "call Probe Probe.Add 3\n"
                 "set Probe Probe.label \"two words\"\n"
                 "call Probe Probe.Label\n"
                 "set Probe Probe.target Probe/Wheel#2\n"
                 "get Probe Probe.target\n"
                 "get Probe Probe.doubled\n"
                 "get Canvas/Lever Selectable.interactable\n"),
            ScenarioPlayer::kCompleted);
  // The count goes 0, then 7 by set, then 11 after Bump and Add 3, so doubled reads 22. A
  // reference prints as the path of its object, with #2 for the second sibling of the same name.
  EXPECT_THAT(Lines(), ElementsAre("0", "7", "11", "two words", "Probe/Wheel#2", "22", "true"));
  EXPECT_EQ(probe->count, 11);
}

struct FailCase {
  const char* command;
  const char* error;
};

TEST_F(PlayerTest, ACommandThatCannotRunStopsWithStatusTwo) {
  // All of these parse and fail only when they meet the world. The first three follow an address
  // from the outside in: the object, then its component, then the field.
  const FailCase cases[] = {
      {"get Nowhere Probe.count", "no object at Nowhere"},
      {"get Probe Slider.value", "Probe has no Slider"},
      {"get Probe Probe.nothing", "Probe has no field nothing"},
      {"set Probe Probe.count many", "bad int value 'many' for Probe.count"},
      {"set Probe Probe.doubled 4", "Probe.doubled is read-only"},
      {"set Probe Probe.target Probe/Spare", "bad reference value 'Probe/Spare' for Probe.target"},
      {"call Probe Probe.Fly", "Probe has no operation Fly"},
      {"call Probe Probe.Bump 1", "Probe.Bump takes no argument"},
      {"call Probe Probe.Add", "Probe.Add needs an argument (int)"},
      {"call Probe Probe.Add x", "bad int argument 'x' for Probe.Add"},
      {"click Nowhere", "no object at Nowhere"},
      {"release Canvas/Go", "no finger is pressed on Canvas/Go"},
      {"slider Canvas/Go 1", "Canvas/Go has no Slider"},
      {"toggle Canvas/Lever on", "Canvas/Lever has no Toggle"},
      {"type Canvas/Go hello", "Canvas/Go has no InputField"},
      {"print-text Probe", "Probe shows no text"},
      {"print-active Probe/Spare", "no object at Probe/Spare"},
      {"print-pref Missing", "no saved value for Missing"},
  };
  for (const FailCase& f : cases) {
    // The rows share one fixture, so the output and the count are reset before each of them;
    // otherwise an earlier row's text would still be in Lines().
    out.str("");
    probe->count = 0;
    std::string script = std::string("frames 1\n") + f.command + "\nset Probe Probe.count 99\n";
    EXPECT_EQ(Play(script), ScenarioPlayer::kFailed) << f.command;
    EXPECT_THAT(Lines(), ElementsAre(std::string("[script] line 2: ") + f.error)) << f.command;
    EXPECT_EQ(probe->count, 0) << "ran past the failed line: " << f.command;
  }
}

TEST_F(PlayerTest, AScriptThatDoesNotParseRunsNothing) {
  EXPECT_EQ(Play("frames 5\n\nbogus 1\n"), ScenarioPlayer::kFailed);
  EXPECT_EQ(host.frames, 0);
  EXPECT_THAT(Lines(), ElementsAre("[script] line 3: unknown command 'bogus'"));
}

// A row holds path, tag, active state and component list, parted by tabs. Children follow their
// parent before the next root, inactive objects are listed too, and an object with an empty
// component list still ends in a tab.
TEST_F(PlayerTest, TreeListsEveryObjectDepthFirst) {
  ASSERT_EQ(Play("tree"), ScenarioPlayer::kCompleted);
  EXPECT_THAT(Lines(), ElementsAre("Probe\tPlayer\tactive\tProbe",  //
                                   "Probe/Wheel\tUntagged\tactive\t", "Probe/Wheel#2\tUntagged\tinactive\t",
                                   "Canvas\tUntagged\tactive\tRectTransform,Canvas",
                                   "Canvas/Go\tUntagged\tactive\tRectTransform,Image,Button",
                                   "Canvas/Go/Label\tUntagged\tactive\tRectTransform,Text",
                                   "Canvas/Lever\tUntagged\tactive\tRectTransform,Image,Slider",
                                   "Canvas/Lights\tUntagged\tactive\tRectTransform,Image,Toggle",
                                   "Canvas/Name\tUntagged\tactive\tRectTransform,Image,InputField",
                                   "Canvas/Info\tUntagged\tactive\tRectTransform,Text",
                                   "Canvas/Hidden\tUntagged\tinactive\tRectTransform,Text"));
}

TEST_F(PlayerTest, PrintsShowWhatThePlayerSees) {
  // With its Text disabled, Canvas/Info drops out of print-texts, yet print-text still reads it
  // when its path is given.
  world.FindByPath("Canvas/Info")->GetComponent<ui::Text>()->SetEnabled(false);
  probe->transform().SetPosition({1, 2, 3});
  ASSERT_EQ(Play("print-texts\n"
                 "print-text Canvas/Go\n"
                 "print-text \"Canvas/Info\"\n"
                 "print-active Probe/Wheel\n"
                 "print-active Probe/Wheel#2\n"
                 "print-transform Probe\n"
                 "scene\n"
                 "scenes\n"),
            ScenarioPlayer::kCompleted);
  // print-text on Canvas/Go finds the text of its child Label. A line break inside a text is
  // printed as backslash and n, so one text stays on one output line.
  EXPECT_THAT(Lines(), ElementsAre("Canvas/Go/Label\tGo",  // disabled and inactive texts are not shown
                                   "Go", "two\\nlines", "active", "inactive",
                                   "position (1, 2, 3)\trotation (0, 0, 0)\tscale (1, 1, 1)", "0\tGarage",
                                   "0\tGarage", "1\tRoad"));
}

// The second set-pref on Coins replaces 250 with -3. The dump is sorted by key, so Name comes
// before Volume although it was stored later, and the float prints as 0.1 without rounding noise.
TEST_F(PlayerTest, PrefsAreSetPrintedAndDumpedByKey) {
  ASSERT_EQ(Play("set-pref int Coins 250\n"
                 "set-pref float Volume 0.1\n"
                 "set-pref string Name \"Ann Lee\"\n"
                 "set-pref int Coins -3\n"
                 "print-pref Volume\n"
                 "dump-prefs\n"),
            ScenarioPlayer::kCompleted);
  EXPECT_THAT(Lines(), ElementsAre("Volume\tfloat\t0.1", "Coins\tint\t-3", "Name\tstring\tAnn Lee",
                                   "Volume\tfloat\t0.1"));
  // Read back through the world's own store, which shows that set-pref did more than feed the
  // print commands.
  EXPECT_EQ(world.prefs().GetInt("Coins"), -3);
  EXPECT_EQ(world.prefs().GetString("Name"), "Ann Lee");
}

// One second is 60 frames here. The counter runs on over the three scripts: 3, then 3 + 60 = 63,
// then 63 + 30 = 93.
TEST_F(PlayerTest, FramesAndWaitAdvanceTheWorld) {
  ASSERT_EQ(Play("frames 3"), ScenarioPlayer::kCompleted);
  EXPECT_EQ(host.frames, 3);
  ASSERT_EQ(Play("wait 1"), ScenarioPlayer::kCompleted);
  EXPECT_EQ(host.frames, 63);
  // Waits count unscaled time, so a paused game still moves on.
  world.time.timeScale = 0;
  // Half a second gives 30 frames even at time scale 0, and wait 0 adds none.
  ASSERT_EQ(Play("wait 0.5\nwait 0"), ScenarioPlayer::kCompleted);
  EXPECT_EQ(host.frames, 93);
}

// A click takes two frames. A press without a release leaves the button down through the next
// script too, and the click count stays at 1 because a click needs the release.
TEST_F(PlayerTest, AClickIsADownAndAnUpInTheNextFrame) {
  ASSERT_EQ(Play("click Canvas/Go"), ScenarioPlayer::kCompleted);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(host.frames, 2);

  ASSERT_EQ(Play("press Canvas/Go"), ScenarioPlayer::kCompleted);
  EXPECT_TRUE(go->isPointerDown());
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(Play("frames 3"), ScenarioPlayer::kCompleted);
  EXPECT_TRUE(go->isPointerDown());
}

// The fingers outlive the command that pressed them, so a release can finish an earlier press. Of
// the 4 frames, 2 come from the frames command and 2 from press and release together.
TEST_F(PlayerTest, PressAndReleaseMakeAClickAcrossCommands) {
  ASSERT_EQ(Play("press Canvas/Go\nframes 2\nrelease Canvas/Go\n"), ScenarioPlayer::kCompleted);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(go->isPointerDown());
  EXPECT_EQ(host.frames, 4);
}

// The second press must take a finger id of its own; sharing one would lift or move the first
// finger and let go of Canvas/Go.
TEST_F(PlayerTest, TwoFingersCanBeHeldAtOnce) {
  ASSERT_EQ(Play("press Canvas/Go\npress Canvas/Lever\n"), ScenarioPlayer::kCompleted);
  ASSERT_EQ(world.input.touchCount(), 2);
  EXPECT_NE(world.input.GetTouch(0).fingerId, world.input.GetTouch(1).fingerId);
  EXPECT_TRUE(go->isPointerDown());
  EXPECT_TRUE(lever->isPointerDown());
}

TEST_F(PlayerTest, ADragMovesASlider) {
  ASSERT_EQ(Play("drag Canvas/Lever 400 0"), ScenarioPlayer::kCompleted);
  // The drag spends kDragSteps frames on top of the two that a click takes.
  EXPECT_EQ(host.frames, 2 + ScenarioPlayer::kDragSteps);
  EXPECT_FLOAT_EQ(lever->value(), 1);
  // Stops the test before back() on an empty vector, which would be undefined. Values on the way
  // are left unchecked, as they depend on the step count.
  ASSERT_FALSE(leverValues.empty());
  EXPECT_FLOAT_EQ(leverValues.back(), 1);
}

// Probe exists but is no UI element, so the click goes ahead, hits nothing and leaves a warning. A
// path that names no object is a failure instead, as in the table of failing commands.
TEST_F(PlayerTest, ClickingWhereNothingIsHitWarns) {
  ASSERT_EQ(Play("click Probe"), ScenarioPlayer::kCompleted);
  EXPECT_TRUE(Logged(LogLevel::Warning, "[script] line 1: no UI element under Probe at (0, 0)"));
  EXPECT_EQ(clicks, 0);
}

// These commands set the widget directly, without touches, so no frame passes. The events still
// fire, once per command, with the new value.
TEST_F(PlayerTest, WidgetsAreSetWithTheirEvents) {
  ASSERT_EQ(Play("slider Canvas/Lever 0.25\ntoggle Canvas/Lights on\ntype Canvas/Name \"Big Rig\"\n"),
            ScenarioPlayer::kCompleted);
  EXPECT_FLOAT_EQ(lever->value(), 0.25f);
  EXPECT_THAT(leverValues, ElementsAre(0.25f));
  EXPECT_TRUE(lights->isOn());
  EXPECT_THAT(lightValues, ElementsAre(true));
  EXPECT_EQ(name->text(), "Big Rig");
  EXPECT_THAT(editsEnded, ElementsAre("Big Rig"));
  EXPECT_EQ(host.frames, 0);
}

// Setting a widget directly keeps the limits a player has: it must be interactable and active. A
// refused command changes nothing and fires no event, so leverValues stays empty.
TEST_F(PlayerTest, AWidgetOutOfThePlayersReachFails) {
  lever->interactable = false;
  EXPECT_EQ(Play("slider Canvas/Lever 1"), ScenarioPlayer::kFailed);
  EXPECT_THAT(Lines(), ElementsAre("[script] line 1: Slider Canvas/Lever is not interactable"));
  EXPECT_TRUE(leverValues.empty());

  out.str("");
  lights->gameObject().SetActive(false);
  EXPECT_EQ(Play("toggle Canvas/Lights on"), ScenarioPlayer::kFailed);
  EXPECT_THAT(Lines(), ElementsAre("[script] line 1: Toggle Canvas/Lights is not active"));
}

// Key names ignore case: left ctrl is seen as Left Ctrl. The checks come after frames 1 because
// the down and up edges belong to a frame.
TEST_F(PlayerTest, KeysAndTiltReachTheInput) {
  ASSERT_EQ(Play("key down left ctrl\ntilt 0.5 -0.25 -1\nframes 1\n"), ScenarioPlayer::kCompleted);
  EXPECT_TRUE(world.input.GetKey("Left Ctrl"));
  EXPECT_TRUE(world.input.GetKeyDown("Left Ctrl"));
  EXPECT_EQ(world.input.acceleration(), (Vector3{0.5f, -0.25f, -1}));
  ASSERT_EQ(Play("key up Left Ctrl\nframes 1\n"), ScenarioPlayer::kCompleted);
  EXPECT_FALSE(world.input.GetKey("Left Ctrl"));
  EXPECT_TRUE(world.input.GetKeyUp("Left Ctrl"));
}

TEST_F(PlayerTest, AQuitRequestEndsTheScriptCleanly) {
  EXPECT_EQ(Play("call Probe Probe.Quit\nset Probe Probe.count 5\n"), ScenarioPlayer::kCompleted);
  EXPECT_EQ(probe->count, 0);
  EXPECT_TRUE(Logged(LogLevel::Info, "quit requested; script stopped before line 2"));
}

TEST_F(PlayerTest, AHostThatStopsEndsTheScriptCleanly) {
  host.stopAfter = 2;
  EXPECT_EQ(Play("frames 10\nset Probe Probe.count 5\n"), ScenarioPlayer::kCompleted);
  EXPECT_EQ(host.frames, 2);
  EXPECT_EQ(probe->count, 0);
  EXPECT_TRUE(Logged(LogLevel::Info, "run ended during line 1"));
}

TEST_F(PlayerTest, ScreenshotWithoutAViewOnlyWarns) {
  EXPECT_EQ(Play("screenshot shot.png\nset Probe Probe.count 5\n"), ScenarioPlayer::kCompleted);
  EXPECT_TRUE(Logged(LogLevel::Warning, "[script] line 1: no view to capture"));
  EXPECT_TRUE(world.app.screenshotRequests.empty());
  EXPECT_EQ(probe->count, 5);

  // Both the host and the app must report a view before a request is queued. The quoted file name
  // keeps its space.
  host.view = true;
  world.app.hasView = true;
  EXPECT_EQ(Play("screenshot \"out/menu shot.png\""), ScenarioPlayer::kCompleted);
  ASSERT_EQ(world.app.screenshotRequests.size(), 1u);
  EXPECT_EQ(world.app.screenshotRequests[0].file, "out/menu shot.png");
}

}  // namespace
}  // namespace hh::app::test
