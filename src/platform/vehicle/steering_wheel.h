#pragma once
// An on-screen steering wheel: a finger that lands on it turns it around its centre, up to
// maximumSteeringAngle either way; let go, it returns to the centre at returnToCenterSpeed. Keys turn
// it as well, each side from a '|'-separated list ("Left|A|Pad Left Stick Left"). Its value is the
// turn divided by the maximum: -1 full left .. +1 full right.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/screen_items.h"

namespace hh {

struct Touch;

class SteeringWheel : public Behaviour, public ui::ITouchControl {
  HH_CLASS(SteeringWheel, Behaviour)

 public:
  float maximumSteeringAngle = 200;  // degrees of wheel turn for full lock
  float returnToCenterSpeed = 400;   // degrees per second once released
  std::string leftKey = "Left";
  std::string rightKey = "Right";
  float keyTurnSpeed = 300;  // degrees per second while a key is held

  float value() const;
  float angle() const { return state_.angle; }  // degrees, clockwise on screen is positive
  bool grabbed() const { return state_.finger >= 0; }

  void Update() override;
  void OnDisable() override;

 private:
  // Runtime values; a copy starts centred and untouched.
  struct State {
    float angle = 0;
    int finger = -1;
    float lastPointerAngle = 0;
    float shown = 0;  // the angle the transform last got
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  bool TryGrab();
  void FollowFinger();
  bool TurnByKeys(float dt);
  bool PointerAngle(Vector2 screenPoint, float& degrees) const;
  const Touch* FindFinger() const;
  void Show();

  State state_;
};

}  // namespace hh
