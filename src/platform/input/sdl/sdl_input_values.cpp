/*
 * Stateless conversions from SDL's raw values to the engine's: button numbers to key names, axes
 * to unit ranges and acceleration to tilt in g.
 */
#include <algorithm>
#include <cmath>

#include "platform/input/sdl/sdl_event_translator.h"

namespace hh {

namespace {
constexpr float kStickDeadZone = 0.12f;
}  // namespace

std::string_view PadButtonKey(int button) {
  static const std::array<std::string_view, SDL_CONTROLLER_BUTTON_MAX> names = {
      "Pad A",     "Pad B",    "Pad X",        "Pad Y",        "Pad Back",     "Pad Guide",    "Pad Start",
      "Pad LS",    "Pad RS",   "Pad LB",       "Pad RB",       "Pad Up",       "Pad Down",     "Pad Left",
      "Pad Right", "Pad Misc", "Pad Paddle 1", "Pad Paddle 2", "Pad Paddle 3", "Pad Paddle 4", "Pad Touchpad",
  };
  // A button outside the table gives an empty name.
  if (button < 0 || button >= int(names.size())) return {};
  return names[size_t(button)];
}

float StickValue(int16_t raw) {
  // The raw range is lopsided: -32768 would land just below -1 without the clamp.
  const float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
  const float magnitude = std::fabs(v);
  if (magnitude <= kStickDeadZone) return 0.0f;
  // Rescaled so the value grows from 0 at the dead zone's edge instead of jumping: 0.56 gives 0.44
  // / 0.88 = 0.5.
  return std::copysign((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

float TriggerValue(int16_t raw) {
  return std::clamp(float(raw) / 32767.0f, 0.0f, 1.0f);
}

Vector3 TiltFromAccelerometer(const float data[3], SDL_DisplayOrientation orientation) {
  // SDL reports the reaction to gravity; the engine's tilt points towards the ground.
  const float x = -data[0] / SDL_STANDARD_GRAVITY;
  const float y = -data[1] / SDL_STANDARD_GRAVITY;
  const float z = -data[2] / SDL_STANDARD_GRAVITY;
  switch (orientation) {
    case SDL_ORIENTATION_LANDSCAPE:
      // With the right edge up, data is {g, 0, 0} and x is -1, so the result points down the
      // screen: {0, -1, 0}.
      return {-y, x, z};  // the device's right edge is up
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
      return {y, -x, z};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
      return {-x, -y, z};
    default:
      return {x, y, z};
  }
}

}  // namespace hh
