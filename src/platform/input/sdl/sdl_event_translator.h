#pragma once
// SDL events to engine input without touching any SDL device: SdlInput opens the pad and the sensor
// and feeds every event through here; tests feed events they build by hand.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/sdl/gamepad.h"

namespace hh {

class Input;

// The window in SDL's window coordinates (points, y down) and in drawable pixels (y up for the engine).
struct ViewSize {
  Vector2 points{1, 1};
  Vector2 pixels{1, 1};
};

// The game's key name for a controller button ("Pad A"); empty for an unknown button.
std::string_view PadButtonKey(int button);
// True for every key name a pad can press: its buttons and its sticks and triggers ("Pad RT").
bool IsPadKeyName(std::string_view name);
// Stick axis -32768..32767 to -1..1, zero inside a small dead zone and rescaled beyond it.
float StickValue(int16_t raw);
// Trigger axis 0..32767 to 0..1.
float TriggerValue(int16_t raw);
// Accelerometer reading (m/s^2, SDL's device axes, at rest pointing away from the ground) to the engine's
// tilt in g: (0, 0, -1) lying face up, (0, -1, 0) held upright, in the axes of the screen as the display
// is turned.
Vector3 TiltFromAccelerometer(const float data[3], SDL_DisplayOrientation orientation);

class SdlEventTranslator {
 public:
  static constexpr int kMaxFingers = 10;
  // Keys held while a stick or trigger is pushed past the press threshold; let go a little below it so
  // a value resting on the threshold does not chatter.
  static constexpr float kStickPress = 0.35f;
  static constexpr float kTriggerPress = 0.3f;
  static constexpr float kAnalogRelease = 0.05f;

  SdlEventTranslator();

  void SetView(ViewSize view) { view_ = view; }
  const ViewSize& view() const { return view_; }
  // Only this controller's events count (-1: none).
  void SetActivePad(SDL_JoystickID pad) { activePad_ = pad; }
  SDL_JoystickID activePad() const { return activePad_; }
  // Sensor whose updates are the device tilt (-1: none).
  void SetAccelerometer(SDL_SensorID sensor) { accelerometer_ = sensor; }
  void SetOrientation(SDL_DisplayOrientation orientation) { orientation_ = orientation; }

  void Translate(const SDL_Event& e, Input& input, GamepadState& pad);
  // Lets go of every key, pad button, finger and the mouse (the window lost focus).
  void ReleaseAll(Input& input, GamepadState& pad);
  // Lets go of the pad's buttons and analog keys and zeroes its state (the pad went away).
  void ReleasePad(Input& input, GamepadState& pad);

  Vector2 MousePixels(int x, int y) const;
  Vector2 PixelsPerPoint() const;
  Vector2 FingerPixels(float x, float y) const;

 private:
  struct Finger {
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
    Vector2 position;  // last pixels seen, for a release we have to make up
    bool used = false;
  };

  void MouseButton(const SDL_MouseButtonEvent& e, Input& input);
  void MouseMotion(const SDL_MouseMotionEvent& e, Input& input);
  void FingerEvent(const SDL_TouchFingerEvent& e, Input& input);
  void Key(const SDL_KeyboardEvent& e, Input& input);
  void PadButton(const SDL_ControllerButtonEvent& e, Input& input);
  void PadAxis(const SDL_ControllerAxisEvent& e, Input& input, GamepadState& pad);
  void UpdateAnalogKeys(Input& input, const GamepadState& pad);
  int FindFinger(SDL_TouchID touch, SDL_FingerID finger) const;
  int ClaimFinger(SDL_TouchID touch, SDL_FingerID finger);

  ViewSize view_;
  SDL_JoystickID activePad_ = -1;
  SDL_SensorID accelerometer_ = -1;
  SDL_DisplayOrientation orientation_ = SDL_ORIENTATION_UNKNOWN;
  bool mouseDown_ = false;
  std::array<Finger, kMaxFingers> fingers_{};
  std::vector<SDL_Keycode> heldKeys_;
  uint32_t heldButtons_ = 0;  // bit per SDL_GameControllerButton
  uint32_t heldAnalog_ = 0;   // bit per analog key
};

}  // namespace hh
