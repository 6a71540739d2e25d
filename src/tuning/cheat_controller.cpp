/*
 * Update toggles the console, mirrors the input field into Cheat and, on Return, hands over to
 * CheckCheat, which compares that copy with each phrase in turn. CheckCheat is also bound by name;
 * called that way, it works on the text copied by the last Update. Replies are written into the
 * same field the phrase was typed in.
 */
#include "tuning/cheat_controller.h"

#include "platform/core/saturate.h"
#include "platform/input/input.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(CheatController) {
  b.field("CheatUI", &CheatController::CheatUI)
      .field("Enabled", &CheatController::Enabled)
      .field("Cheat", &CheatController::Cheat)
      .field("CheatField", &CheatController::CheatField)
      .field("CodeAddMoney", &CheatController::CodeAddMoney)
      .field("moneyToAdd", &CheatController::moneyToAdd)
      .field("PlayerMoney", &CheatController::PlayerMoney)
      .field("CodeEraseMemory", &CheatController::CodeEraseMemory)
      .field("CodeToggleMenu", &CheatController::CodeToggleMenu)
      .field("MenuCanvas", &CheatController::MenuCanvas)
      .field("CanvasEnabled", &CheatController::CanvasEnabled)
      .method("CheckCheat", &CheatController::CheckCheat);
}

// Control counts while held but backslash only on the frame it goes down, so holding both toggles
// once.
bool CheatController::TogglePressed() const {
  return input().GetKey("Left Ctrl") && input().GetKeyDown("\\");
}

void CheatController::Update() {
  if (TogglePressed()) Enabled = !Enabled;
  SetShown(CheatUI, Enabled);
  // Clearing comes before the copy below, so closing the console also empties Cheat in the same
  // frame when there is a field.
  if (!Enabled) SetField("");
  if (const ui::InputField* field = CheatField.get(); field && field->text() != Cheat) Cheat = field->text();
  if (input().GetKeyDown("Return")) CheckCheat();
  if (!CanvasEnabled && TogglePressed()) {
    SetShown(MenuCanvas, true);
    CanvasEnabled = true;
  }
}

void CheatController::CheckCheat() {
  if (Cheat == kPing) {
    SetField(kPingAnswer);
    return;
  }
  if (Cheat == CodeAddMoney) {
    PlayerMoney = prefkeys::Read(prefs(), prefkeys::kMoney);
    // The sum is both saved and kept as the next amount: with 5000 here and 200 saved, 5200 is
    // written and moneyToAdd becomes 5200.
    moneyToAdd = SaturatingAdd(moneyToAdd, PlayerMoney);
    prefkeys::Write(prefs(), prefkeys::kMoney, moneyToAdd);
    CloseConsole();
    return;
  }
  if (Cheat == CodeEraseMemory) {
    prefs().DeleteAll();
    CloseConsole();
    return;
  }
  if (Cheat == CodeToggleMenu) {
    SetShown(MenuCanvas, !CanvasEnabled);
    CanvasEnabled = !CanvasEnabled;
    return;
  }
  SetField(kRefusal);
}

// Writes only what differs, so an idle closed console does no work per frame.
void CheatController::SetField(const char* text) {
  if (ui::InputField* field = CheatField.get(); field && field->text() != text) field->SetText(text);
}

// Lowers the flag and clears the text; the next Update hides the console itself.
void CheatController::CloseConsole() {
  Enabled = false;
  SetField("");
}

}  // namespace hh
