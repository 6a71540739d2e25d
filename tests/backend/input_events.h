/*
 * Each builder zeroes an event, sets its type and the few fields given, and returns it by value,
 * so a test can hand it straight to the code under test without SDL's queue.
 */
#pragma once
// SDL events built by hand for the input back end's tests.
#include <SDL.h>

namespace hh::test {

// Coordinates are window points from the top left, as SDL reports them. Pass SDL_TOUCH_MOUSEID as
// which for a mouse event made from a finger.
inline SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// state is a mask of held buttons, such as SDL_BUTTON_LMASK, not a button number. xrel and yrel
// stay zero unless the test sets them.
inline SDL_Event MouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.state = state;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window from 0 to 1, measured from the top left.
inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

inline SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

inline SDL_Event PadButton(Uint32 type, Uint8 button, SDL_JoystickID pad) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = pad;
  e.cbutton.button = button;
  return e;
}

inline SDL_Event PadAxis(Uint8 axis, Sint16 value, SDL_JoystickID pad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

inline SDL_Event WindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

}  // namespace hh::test
