#pragma once
// The autopilot's hands: everything it does reaches the game as a key or a finger would, queued on
// the world's input before a frame. Keys are held and let go; a finger on the steering wheel turns it
// round its hub; fingers on lever sliders deflect them; a tap clicks a button. Nothing here writes a
// behaviour's field.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace hh {
class GameObject;
class SteeringWheel;
class World;
namespace ui {
class Slider;
}
}  // namespace hh

namespace hh::app {

class Hands {
 public:
  explicit Hands(World& world) : world_(world) {}

  // Keys (SDL names). Holding a held key or letting go of a free one does nothing.
  void Hold(std::string_view key, bool down);
  bool Holding(std::string_view key) const;
  // Down now, up before the next frame's input is sampled (call Release first next frame).
  void Tap(std::string_view key);

  // A finger on the steering wheel, turning it to `degrees` (clockwise positive) as far as one
  // frame's movement allows; the wheel reads its own angle, the hands read it back from the wheel.
  void Steer(SteeringWheel& wheel, float degrees);
  void LetGoOfWheel();

  // A finger on a lever slider, its value at `value` (the slider's own range): it lands on the lever's
  // middle and drags it from there. Fingers stay down until LetGoOfLevers, which lifts them all (a
  // lever's release resets every lever of its machine anyway).
  void Lever(ui::Slider& lever, float value);
  void LetGoOfLevers();
  int leversHeld() const { return int(levers_.size()); }

  // A touch down on the element's centre; the finger comes up at the next call of EndFrame.
  void Click(const GameObject& element);

  // Called once after the frame ran: lifts tapped keys and clicking fingers.
  void EndFrame();
  // Everything let go: keys up, fingers lifted.
  void ReleaseAll();

 private:
  struct Finger {
    int id = 0;
    Vector2 at;
    const void* on = nullptr;  // the widget it rests on
  };
  int NewFingerId();
  void Lift(Finger& f);

  World& world_;
  std::vector<std::string> held_;
  std::vector<std::string> tapped_;
  Finger wheel_;
  bool onWheel_ = false;
  std::vector<Finger> levers_;
  std::vector<Finger> clicks_;
  int nextId_ = 0;
};

}  // namespace hh::app
