#pragma once
// The desktop and phone input back end: opens the game controller and the accelerometer, feeds every
// SDL event into world.input (mouse as touch 0, fingers from 1, keys, pad buttons and analog keys, tilt)
// and keeps the pad's analog state where driving code reads it (ReadGamepad in gamepad.h). Added to the
// world as a system so the game's rumble requests go out at the end of each frame.
#include <SDL.h>

#include <memory>

#include "platform/core/world_system.h"
#include "platform/input/sdl/gamepad.h"
#include "platform/input/sdl/sdl_event_translator.h"

namespace hh {

class Log;
class World;

struct SdlInputOptions {
  // Initialise SDL's controller and sensor subsystems and open the devices; off for tests that only feed
  // events.
  bool openDevices = true;
};

class SdlInput : public WorldSystem {
 public:
  explicit SdlInput(Log& log, SdlInputOptions options = {});
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // One SDL event, as the window polls it. Also types text into the focused input field.
  void Handle(const SDL_Event& e, World& world);

  const GamepadState& gamepad() const { return pad_; }
  bool hasGamepad() const { return controller_ != nullptr; }
  bool hasAccelerometer() const { return accelerometer_ != nullptr; }
  // Both motors 0..1 for the given time; false without a pad or when the pad cannot rumble. Callers
  // check VibrationAllowed first (RequestRumble does).
  bool Rumble(float low, float high, int milliseconds);

  // Sends the frame's rumble request.
  void OnEndFrame(World& world) override;

  SdlEventTranslator& translator() { return translator_; }

 private:
  struct ControllerCloser {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
  };
  struct SensorCloser {
    void operator()(SDL_Sensor* s) const { SDL_SensorClose(s); }
  };

  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID instance, World& world);
  void OpenAnyController();
  void OpenAccelerometer();
  void RefreshView(Uint32 windowId);

  Log& log_;
  Uint32 subsystems_ = 0;  // what this object initialised and must quit
  SdlEventTranslator translator_;
  GamepadState pad_;
  std::unique_ptr<SDL_GameController, ControllerCloser> controller_;
  std::unique_ptr<SDL_Sensor, SensorCloser> accelerometer_;
  bool viewKnown_ = false;
  bool captured_ = false;  // relative mouse mode as last set
};

// Typed text and Backspace for the focused input field (SdlInput::Handle calls this).
void ApplyTextInput(World& world, const SDL_Event& e);

}  // namespace hh
