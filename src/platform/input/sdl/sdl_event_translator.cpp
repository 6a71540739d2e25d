/*
 * Turns SDL events into queued keys, touches, mouse motion and tilt on Input, and writes stick and
 * trigger values straight into the GamepadState. Translate picks a handler by event type, and the
 * handlers remember what they have reported as held: keys, pad buttons, analog keys, the mouse
 * press and finger slots. ReleaseAll and ReleasePad walk that memory to queue the matching
 * releases. The view, active pad and sensor need setting before events are fed in, since positions
 * are scaled by the view and events from other pads or sensors are dropped.
 */
#include "platform/input/sdl/sdl_event_translator.h"

#include <algorithm>

#include "platform/input/input.h"

namespace hh {

namespace {

enum class Analog { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

struct AnalogKey {
  std::string_view name;
  Analog source;
  float sign;  // which way past the threshold counts
  float threshold;
};

// The order of the entries fixes the bit each key has in heldAnalog_ (entry 0 is bit 0), so the
// table must stay within 32 entries.
const std::array<AnalogKey, 10>& AnalogKeys() {
  constexpr float s = SdlEventTranslator::kStickPress;
  constexpr float t = SdlEventTranslator::kTriggerPress;
  static const std::array<AnalogKey, 10> keys = {{
      {"Pad Left Stick Left", Analog::LeftX, -1, s},
      {"Pad Left Stick Right", Analog::LeftX, 1, s},
      {"Pad Left Stick Up", Analog::LeftY, 1, s},
      {"Pad Left Stick Down", Analog::LeftY, -1, s},
      {"Pad Right Stick Left", Analog::RightX, -1, s},
      {"Pad Right Stick Right", Analog::RightX, 1, s},
      {"Pad Right Stick Up", Analog::RightY, 1, s},
      {"Pad Right Stick Down", Analog::RightY, -1, s},
      {"Pad LT", Analog::LeftTrigger, 1, t},
      {"Pad RT", Analog::RightTrigger, 1, t},
  }};
  return keys;
}

float AnalogValue(const GamepadState& pad, Analog source) {
  switch (source) {
    case Analog::LeftX:
      return pad.leftStick.x;
    case Analog::LeftY:
      return pad.leftStick.y;
    case Analog::RightX:
      return pad.rightStick.x;
    case Analog::RightY:
      return pad.rightStick.y;
    case Analog::LeftTrigger:
      return pad.leftTrigger;
    case Analog::RightTrigger:
      return pad.rightTrigger;
  }
  return 0;
}

}  // namespace

SdlEventTranslator::SdlEventTranslator() {
  heldKeys_.reserve(16);
}

// An axis with no size in points falls back to 1, which avoids dividing by zero. 800 points over
// 1600 pixels gives 2.
Vector2 SdlEventTranslator::PixelsPerPoint() const {
  return {view_.points.x > 0 ? view_.pixels.x / view_.points.x : 1.0f,
          view_.points.y > 0 ? view_.pixels.y / view_.points.y : 1.0f};
}

// SDL counts y down from the top, so it is flipped: with 600 points over 1200 pixels, y 100
// becomes 1200 - 200 = 1000.
Vector2 SdlEventTranslator::MousePixels(int x, int y) const {
  const Vector2 s = PixelsPerPoint();
  return {float(x) * s.x, view_.pixels.y - float(y) * s.y};
}

// SDL gives finger positions as fractions of the window, so they scale by the pixel size alone.
Vector2 SdlEventTranslator::FingerPixels(float x, float y) const {
  return {x * view_.pixels.x, (1.0f - y) * view_.pixels.y};
}

void SdlEventTranslator::Translate(const SDL_Event& e, Input& input, GamepadState& pad) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MouseButton(e.button, input);
      break;
    case SDL_MOUSEMOTION:
      MouseMotion(e.motion, input);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      FingerEvent(e.tfinger, input);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e.key, input);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      PadButton(e.cbutton, input);
      break;
    case SDL_CONTROLLERAXISMOTION:
      PadAxis(e.caxis, input, pad);
      break;
    case SDL_SENSORUPDATE:
      // Tilt uses the orientation last reported, so a display turn takes effect from the next
      // sensor reading.
      if (e.sensor.which == accelerometer_)
        input.SetAcceleration(TiltFromAccelerometer(e.sensor.data, orientation_));
      break;
    case SDL_DISPLAYEVENT:
      if (e.display.event == SDL_DISPLAYEVENT_ORIENTATION)
        orientation_ = SDL_DisplayOrientation(e.display.data1);
      break;
    case SDL_WINDOWEVENT:
      // Releases made while another window has the focus may not reach us, which would leave keys
      // stuck down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(input, pad);
      break;
    default:
      break;
  }
}

void SdlEventTranslator::MouseButton(const SDL_MouseButtonEvent& e, Input& input) {
  if (e.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a finger, which arrives on its own
  const Vector2 p = MousePixels(e.x, e.y);
  input.SetMousePosition(p);
  if (e.button != SDL_BUTTON_LEFT) return;
  if (input.pointerCapture()) {
    // A captured pointer only looks round; a press held when the capture began is let go.
    if (mouseDown_) input.QueueTouchUp(0, p);
    mouseDown_ = false;
    return;
  }
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  // Drops a release whose touch was already ended by MouseMotion or ReleaseAll, so Input gets one
  // up per press.
  if (down == mouseDown_) return;
  mouseDown_ = down;
  if (down) {
    input.QueueTouchDown(0, p);
  } else {
    input.QueueTouchUp(0, p);
  }
}

void SdlEventTranslator::MouseMotion(const SDL_MouseMotionEvent& e, Input& input) {
  if (e.which == SDL_TOUCH_MOUSEID) return;
  const Vector2 p = MousePixels(e.x, e.y);
  input.SetMousePosition(p);
  const Vector2 scale = PixelsPerPoint();
  // yrel grows downward in SDL, so -3 points at scale 2 is queued as +6 pixels.
  input.QueueMouseMotion({float(e.xrel) * scale.x, -float(e.yrel) * scale.y});
  if (!mouseDown_) return;
  if (e.state & SDL_BUTTON_LMASK && !input.pointerCapture()) {
    input.QueueTouchMove(0, p);
  } else {
    // The release happened where we could not see it.
    mouseDown_ = false;
    input.QueueTouchUp(0, p);
  }
}

int SdlEventTranslator::FindFinger(SDL_TouchID touch, SDL_FingerID finger) const {
  for (int i = 0; i < kMaxFingers; ++i) {
    const Finger& f = fingers_[size_t(i)];
    if (f.used && f.touch == touch && f.finger == finger) return i;
  }
  return -1;
}

// A second down for a tracked finger gives back its own slot; otherwise the lowest free slot is
// taken, or -1 when all are in use.
int SdlEventTranslator::ClaimFinger(SDL_TouchID touch, SDL_FingerID finger) {
  if (int i = FindFinger(touch, finger); i >= 0) return i;
  for (int i = 0; i < kMaxFingers; ++i) {
    Finger& f = fingers_[size_t(i)];
    if (!f.used) {
      f = Finger{touch, finger, {}, true};
      return i;
    }
  }
  return -1;  // more fingers than we track
}

void SdlEventTranslator::FingerEvent(const SDL_TouchFingerEvent& e, Input& input) {
  if (e.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse, already touch 0
  const Vector2 p = FingerPixels(e.x, e.y);
  // Finger ids start at 1 so they never meet the mouse's touch 0; a freed id is reused like a phone does.
  if (e.type == SDL_FINGERDOWN) {
    const int slot = ClaimFinger(e.touchId, e.fingerId);
    if (slot < 0) return;
    fingers_[size_t(slot)].position = p;
    input.QueueTouchDown(slot + 1, p);
    return;
  }
  const int slot = FindFinger(e.touchId, e.fingerId);
  if (slot < 0) return;
  fingers_[size_t(slot)].position = p;
  if (e.type == SDL_FINGERMOTION) {
    input.QueueTouchMove(slot + 1, p);
  } else {
    fingers_[size_t(slot)].used = false;
    input.QueueTouchUp(slot + 1, p);
  }
}

void SdlEventTranslator::Key(const SDL_KeyboardEvent& e, Input& input) {
  if (e.repeat) return;
  const SDL_Keycode code = e.keysym.sym;
  const char* name = SDL_GetKeyName(code);
  if (!name || !*name) return;
  const bool down = e.type == SDL_KEYDOWN;
  auto it = std::find(heldKeys_.begin(), heldKeys_.end(), code);
  // A repeated down is listed once, so ReleaseAll queues one release for it. The event itself is
  // still queued below, and Input::Sample ignores a down for a key already held.
  if (down && it == heldKeys_.end()) heldKeys_.push_back(code);
  if (!down && it != heldKeys_.end()) heldKeys_.erase(it);
  input.QueueKey(name, down);
}

void SdlEventTranslator::PadButton(const SDL_ControllerButtonEvent& e, Input& input) {
  if (e.which != activePad_) return;
  const std::string_view name = PadButtonKey(e.button);
  if (name.empty()) return;
  const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
  // One bit per button lets ReleasePad find what is down: buttons 0 and 3 held give 1 | 8 = 9.
  const uint32_t bit = 1u << e.button;
  heldButtons_ = down ? heldButtons_ | bit : heldButtons_ & ~bit;
  input.QueueKey(name, down);
}

void SdlEventTranslator::PadAxis(const SDL_ControllerAxisEvent& e, Input& input, GamepadState& pad) {
  if (e.which != activePad_) return;
  switch (e.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      pad.leftStick.x = StickValue(e.value);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      pad.leftStick.y = -StickValue(e.value);
      break;  // SDL's y points down
    case SDL_CONTROLLER_AXIS_RIGHTX:
      pad.rightStick.x = StickValue(e.value);
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      pad.rightStick.y = -StickValue(e.value);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      pad.leftTrigger = TriggerValue(e.value);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      pad.rightTrigger = TriggerValue(e.value);
      break;
    default:
      return;
  }
  UpdateAnalogKeys(input, pad);
}

// Queues a key only when its held state differs from its bit. Pressing and letting go use
// different levels: a trigger at 0.31 presses "Pad RT", 0.27 keeps it held, and 0.24 lets it go.
void SdlEventTranslator::UpdateAnalogKeys(Input& input, const GamepadState& pad) {
  const auto& keys = AnalogKeys();
  for (size_t i = 0; i < keys.size(); ++i) {
    const uint32_t bit = 1u << i;
    const bool was = (heldAnalog_ & bit) != 0;
    // The sign makes the key's own direction positive: a leftStick.x of -0.5 gives 0.5 for "Pad
    // Left Stick Left" and -0.5 for "Pad Left Stick Right", so opposite keys are not held
    // together.
    const float v = AnalogValue(pad, keys[i].source) * keys[i].sign;
    const bool held = was ? v > keys[i].threshold - kAnalogRelease : v > keys[i].threshold;
    if (held == was) continue;
    heldAnalog_ ^= bit;
    input.QueueKey(keys[i].name, held);
  }
}

void SdlEventTranslator::ReleasePad(Input& input, GamepadState& pad) {
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (heldButtons_ & (1u << b)) input.QueueKey(PadButtonKey(b), false);
  heldButtons_ = 0;
  // The reset would clear this flag too; it is kept because letting go on lost focus does not mean
  // the pad is gone.
  const bool connected = pad.connected;
  pad = GamepadState{};
  pad.connected = connected;
  // Must follow the reset: with every value at zero, each held analog key is below its release
  // level and gets queued as up.
  UpdateAnalogKeys(input, pad);
}

void SdlEventTranslator::ReleaseAll(Input& input, GamepadState& pad) {
  for (SDL_Keycode code : heldKeys_) input.QueueKey(SDL_GetKeyName(code), false);
  heldKeys_.clear();
  if (mouseDown_) {
    mouseDown_ = false;
    // No event supplies a position here, so the touch ends where the mouse was last seen.
    input.QueueTouchUp(0, input.mousePosition());
  }
  for (int i = 0; i < kMaxFingers; ++i) {
    Finger& f = fingers_[size_t(i)];
    if (!f.used) continue;
    // A finger still on the screen has no slot from here on, so its moves and its real release are
    // dropped until it goes down again.
    f.used = false;
    input.QueueTouchUp(i + 1, f.position);
  }
  ReleasePad(input, pad);
}

// Compares letter case exactly, unlike Input's lookups: "Pad LT" matches the analog table, "pad
// lt" does not.
bool IsPadKeyName(std::string_view name) {
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (PadButtonKey(b) == name) return true;
  for (const AnalogKey& k : AnalogKeys())
    if (k.name == name) return true;
  return false;
}

}  // namespace hh
