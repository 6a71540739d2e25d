// The showroom's hidden console: opening it, the phrases and what each does to the saved state.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/input_field.h"
#include "shell/pref_keys.h"
#include "tuning/cheat_controller.h"

namespace hh::test {
namespace {

struct Console {
  Console() {
    ui = &w.CreateObject("CheatUI");
    menu = &w.CreateObject("MenuCanvas");
    field = &ui->AddComponent<ui::InputField>();
    CheatController draft;
    draft.CheatUI = Ref<GameObject>(ui);
    draft.CheatField = Ref<ui::InputField>(field);
    draft.MenuCanvas = Ref<GameObject>(menu);
    draft.CanvasEnabled = true;  // the canvas starts shown
    cheats = &w.CreateObject("Cheats").AddComponent<CheatController>(draft);
    Frame();
  }
  void Frame() { w.Tick(1.0 / 60); }
  void Press(const char* key) {
    w.input.QueueKey(key, true);
    Frame();
    w.input.QueueKey(key, false);
    Frame();
  }
  void Toggle() {
    w.input.QueueKey("Left Ctrl", true);
    Press("\\");
    w.input.QueueKey("Left Ctrl", false);
    Frame();
  }
  // Opens the console if need be, types the phrase and sends it.
  void Send(const char* phrase) {
    if (!cheats->Enabled) Toggle();
    field->SetText(phrase);
    Press("Return");
  }
  std::string FieldText() const { return field->text(); }

  World w{WorldOptions{.prefsPath = "", .seed = 1, .echoLog = false, .captureLog = true}};
  GameObject* ui = nullptr;
  GameObject* menu = nullptr;
  ui::InputField* field = nullptr;
  CheatController* cheats = nullptr;
};

TEST(CheatController, ControlBackslashOpensAndClosesTheConsole) {
  Console c;
  EXPECT_FALSE(c.cheats->Enabled);
  EXPECT_FALSE(c.ui->activeSelf());
  c.Toggle();
  EXPECT_TRUE(c.cheats->Enabled);
  EXPECT_TRUE(c.ui->activeSelf());
  c.field->SetText("half typed");
  c.Press("\\");  // without Control: nothing
  EXPECT_TRUE(c.cheats->Enabled);
  c.Toggle();
  EXPECT_FALSE(c.ui->activeSelf());
  EXPECT_EQ(c.FieldText(), "");  // a closed console keeps no text
}

TEST(CheatController, ThePingAnswersOnceThenTheAnswerIsRefused) {
  Console c;
  c.Send(CheatController::kPing);
  EXPECT_EQ(c.FieldText(), "Ok, This Works.");
  EXPECT_TRUE(c.cheats->Enabled);
  c.Press("Return");
  EXPECT_EQ(c.FieldText(), "Not Lucky :(");
  EXPECT_TRUE(c.cheats->Enabled);
}

TEST(CheatController, ReturnWithTheConsoleClosedLeavesNothingBehind) {
  Console c;
  c.w.input.QueueKey("Return", true);
  c.Frame();
  EXPECT_EQ(c.FieldText(), "Not Lucky :(");  // answered, but the console is shut
  c.Frame();
  EXPECT_EQ(c.FieldText(), "");
}

TEST(CheatController, ThePhrasesAreCaseSensitive) {
  Console c;
  c.w.prefs().SetInt("Money", 100);
  for (const char* phrase :
       {"goldrainxyzq", "GoldRainXYZq", "wipealldatanowplzk", "snapshotplzq", "GoldRainXYZQ "}) {
    c.Send(phrase);
    EXPECT_EQ(c.FieldText(), "Not Lucky :(") << phrase;
  }
  EXPECT_EQ(c.w.prefs().GetInt("Money"), 100);
  EXPECT_TRUE(c.menu->activeSelf());
}

TEST(CheatController, TheMoneyPhraseGrowsItsOwnAmountAndClosesTheConsole) {
  Console c;
  c.w.prefs().SetInt("Money", 1000);
  c.w.prefs().SetInt("GameScore", 77);
  c.Send("GoldRainXYZQ");
  EXPECT_EQ(c.w.prefs().GetInt("Money"), 6000);
  EXPECT_EQ(c.cheats->moneyToAdd, 6000);
  EXPECT_EQ(c.cheats->PlayerMoney, 1000);
  EXPECT_FALSE(c.cheats->Enabled);
  c.Frame();
  EXPECT_FALSE(c.ui->activeSelf());
  EXPECT_EQ(c.FieldText(), "");
  c.Send("GoldRainXYZQ");
  EXPECT_EQ(c.w.prefs().GetInt("Money"), 12000);
  EXPECT_EQ(c.w.prefs().GetInt("GameScore"), 77);  // the game's money is another thing
  // At the int limit it stops there rather than wrapping round.
  c.w.prefs().SetInt("Money", 2147483000);
  c.Send("GoldRainXYZQ");
  EXPECT_EQ(c.w.prefs().GetInt("Money"), 2147483647);
}

TEST(CheatController, TheErasePhraseEmptiesTheWholeStore) {
  Console c;
  c.w.prefs().SetInt("GameScore", 5000);
  c.w.prefs().SetFloat("SavedFuel", 30);
  c.w.prefs().SetInt("RoadRunner_Hood_2", 1);
  c.Send("WipeAllDataNowPlzK");
  EXPECT_TRUE(c.w.prefs().All().empty());
  EXPECT_EQ(prefkeys::Read(c.w.prefs(), prefkeys::kGameScore), 0);
  EXPECT_EQ(prefkeys::Read(c.w.prefs(), prefkeys::kSavedFuel), 0);
  EXPECT_FALSE(c.cheats->Enabled);
}

TEST(CheatController, TheSnapshotPhraseHidesAndShowsTheMenuCanvas) {
  Console c;
  c.Send("SnapShotPlzQ");
  EXPECT_FALSE(c.menu->activeSelf());
  EXPECT_TRUE(c.cheats->Enabled);  // the console stays open with its text
  EXPECT_EQ(c.FieldText(), "SnapShotPlzQ");
  c.Press("Return");
  EXPECT_TRUE(c.menu->activeSelf());
  c.Press("Return");
  EXPECT_FALSE(c.menu->activeSelf());
  // Closing the console brings back a canvas it had hidden.
  c.Toggle();
  EXPECT_TRUE(c.menu->activeSelf());
  EXPECT_TRUE(c.cheats->CanvasEnabled);
}

}  // namespace
}  // namespace hh::test
