#pragma once
// The grab button's lamp: its face and a line of text under its caption tell whether the jaws stand
// open, stand open round a log (shut now and they catch it), are shut on nothing, or hold a log, so
// the player sees a catch before shutting and before lifting.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class GrabHold;
namespace ui {
class Image;
class Text;
}  // namespace ui

class GrabLamp : public Behaviour {
  HH_CLASS(GrabLamp, Behaviour)

 public:
  enum class State { Shut = 0, Open = 1, Holding = 2, Ready = 3 };

  Ref<GrabHold> grab;
  Ref<ui::Image> face;
  Ref<ui::Text> label;
  Color shutColour{0.22f, 0.27f, 0.34f, 1};
  Color openColour{0.96f, 0.56f, 0.1f, 1};
  Color holdingColour{0.2f, 0.72f, 0.3f, 1};
  Color readyColour{0.25f, 0.6f, 0.95f, 1};
  State state = State::Shut;  // what the lamp shows

  void Start() override { Show(Read(), true); }
  void Update() override { Show(Read(), false); }
  State Read() const;

 private:
  void Show(State s, bool always);
};

}  // namespace hh
