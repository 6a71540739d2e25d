#pragma once
// Keys, the mouse and the gamepad on foot: they write the same stick vectors the touch sticks write, so
// walking and looking behave the same whichever hand drives them. A finger on a stick wins over them.
// The mouse looks round while the pointer is captured (walking and not paused), or, switched over, stays
// free and is a finger on the two touch sticks: the left half walks, the right half looks.
#include <string>

#include "platform/core/behaviour.h"

namespace hh {

class MobileControl2;
namespace ui {
class Text;
}

class OnFootDeskInput : public Behaviour {
  HH_CLASS(OnFootDeskInput, Behaviour)

 public:
  Ref<MobileControl2> control;
  std::string forwardKeys = "W|Up";
  std::string backKeys = "S|Down";
  std::string leftKeys = "A";
  std::string rightKeys = "D";
  std::string turnLeftKeys = "Left";
  std::string turnRightKeys = "Right";
  float mouseDegreesPerPixel = 0.15f;
  float padDegreesPerSecond = 160;  // right stick fully over
  float keyDegreesPerSecond = 120;
  float maxPitch = 80;           // the head looks no further up or down than this
  bool mouseLooks = true;        // false: no capture, the mouse presses the touch sticks
  Ref<ui::Text> mouseModeLabel;  // names what the mouse does now

  // The player's switch between the two mouse uses; kept in the save.
  void ToggleMouse();

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Walk(MobileControl2& c);
  void Look(MobileControl2& c);
  void ShowMouseMode();
  bool captured_ = false;
};

}  // namespace hh
