#pragma once
// The game controller as driving code sees it: analog sticks and triggers, and rumble requests.
// Header-only on purpose: game code reads and writes these through World::Statics without linking the
// SDL back end, and a headless world simply never sees a pad (connected stays false).
#include <algorithm>

#include "platform/core/math.h"
#include "platform/core/prefs_store.h"
#include "platform/core/world.h"

namespace hh {

struct GamepadState {
  bool connected = false;
  Vector2 leftStick;       // -1..1, x to the right, y up (pushed away from the player)
  Vector2 rightStick;      // -1..1, same axes
  float leftTrigger = 0;   // 0..1
  float rightTrigger = 0;  // 0..1
};

// One pending rumble for the pad; the SDL back end sends it at the end of the frame.
struct GamepadRumble {
  float low = 0;   // 0..1, the heavy motor
  float high = 0;  // 0..1, the light motor
  int milliseconds = 0;
  bool pending = false;
};

// "VibrationActive" holds 1 when the player switched vibration off (0 or missing: on).
inline bool VibrationAllowed(PrefsStore& prefs) {
  return prefs.GetInt("VibrationActive", 0) != 1;
}

// The pad state of this frame (all zero without a pad).
inline const GamepadState& ReadGamepad(World& world) {
  return world.Statics<GamepadState>();
}

// Asks the pad to rumble unless the player turned vibration off. A stronger request in the same frame
// wins over a weaker one, so simultaneous impacts do not cancel each other.
inline void RequestRumble(World& world, float low, float high, int milliseconds) {
  if (!VibrationAllowed(world.prefs()) || milliseconds <= 0) return;
  GamepadRumble& r = world.Statics<GamepadRumble>();
  low = math::Clamp01(low);
  high = math::Clamp01(high);
  if (r.pending && std::max(r.low, r.high) > std::max(low, high)) return;
  r = GamepadRumble{low, high, milliseconds, true};
}

}  // namespace hh
