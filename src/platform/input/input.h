#pragma once
// Input for one frame: touches, keys and device tilt. A back end (window, scenario player, test) queues
// raw events at any time; Sample() turns them into this frame's state once per frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace hh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // ---- queued by back ends ----
  // Keys are named as SDL names them ("Return", "Left Ctrl", "W", "Escape", "Space", "Up").
  void QueueKey(std::string_view name, bool down);
  void QueueTouchDown(int fingerId, Vector2 position);
  void QueueTouchMove(int fingerId, Vector2 position);
  void QueueTouchUp(int fingerId, Vector2 position);
  void SetAcceleration(Vector3 a) { acceleration_ = a; }
  void SetMousePosition(Vector2 p) { mousePosition_ = p; }
  // Mouse motion in pixels (x right, y up), summed until the next sample.
  void QueueMouseMotion(Vector2 delta) { mouseMotion_ += delta; }

  // Applies queued events: this frame's key downs/ups, touch phases and deltas.
  void Sample();

  // ---- read by behaviours ----
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  bool anyKeyDown() const { return !downs_.empty(); }
  // A press acted on by one control is not seen by the others later in the frame (the key that chose a
  // panel's button does not also press a button that panel uncovers). The key stays held.
  void UseKeyDown(std::string_view name);
  int touchCount() const { return int(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[size_t(index)]; }
  const std::vector<Touch>& touches() const { return touches_; }
  Vector3 acceleration() const { return acceleration_; }
  Vector2 mousePosition() const { return mousePosition_; }
  // This frame's mouse motion, pixels.
  Vector2 mouseDelta() const { return mouseDelta_; }
  // Asked for by a behaviour (a first-person look): the window hides the pointer, keeps it inside and
  // reports only its motion; while captured the mouse makes no touches.
  void SetPointerCapture(bool on) { pointerCapture_ = on; }
  bool pointerCapture() const { return pointerCapture_; }

  // Case-insensitive key name as SDL would print it ("left ctrl" -> "Left Ctrl").
  static std::string CanonicalKey(std::string_view name);

 private:
  struct KeyEvent {
    std::string name;
    bool down;
  };
  struct TouchEvent {
    int fingerId;
    Vector2 position;
    int kind;  // 0 down, 1 move, 2 up
  };
  std::vector<KeyEvent> keyQueue_;
  std::vector<TouchEvent> touchQueue_;
  std::vector<TouchEvent> carried_;  // events held over to the next sample
  std::vector<std::string> held_;
  std::vector<std::string> downs_;
  std::vector<std::string> ups_;
  std::vector<Touch> touches_;
  Vector3 acceleration_{0, 0, -1};
  Vector2 mousePosition_;
  Vector2 mouseMotion_;
  Vector2 mouseDelta_;
  bool pointerCapture_ = false;
};

}  // namespace hh
