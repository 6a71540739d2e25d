#pragma once
// A hidden console of the showroom, opened and closed with left Control + backslash: a phrase typed
// and sent with Return adds to the showroom's own money counter, erases the whole saved state, or
// hides and shows the menu canvas. Phrases must match exactly, letter case included.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/input_field.h"

namespace hh {

class CheatController : public Behaviour {
  HH_CLASS(CheatController, Behaviour)

 public:
  static constexpr const char* kPing = "ApuqhAgoym :H";
  static constexpr const char* kPingAnswer = "Ok, This Works.";
  static constexpr const char* kRefusal = "Not Lucky :(";

  Ref<GameObject> CheatUI;  // the console: input field and frame
  bool Enabled = false;     // console open
  std::string Cheat;        // the console's text, copied every frame
  Ref<ui::InputField> CheatField;
  std::string CodeAddMoney = "GoldRainXYZQ";
  int moneyToAdd = 5000;  // grows with every use of the money phrase
  int PlayerMoney = 0;
  std::string CodeEraseMemory = "WipeAllDataNowPlzK";
  std::string CodeToggleMenu = "SnapShotPlzQ";
  Ref<GameObject> MenuCanvas;
  bool CanvasEnabled = false;  // this console last switched the menu canvas on

  void Update() override;
  void CheckCheat();

 private:
  bool TogglePressed() const;
  void SetField(const char* text);
  void CloseConsole();
};

}  // namespace hh
