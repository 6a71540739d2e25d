/*
 * SDL events enter through Handle, which first opens or closes devices and learns the window size,
 * then has the translator write world.input and pad_, copies pad_ into the world's statics and
 * last offers the event to text input. At most one controller is open, and the translator's active
 * pad id changes together with controller_. Work towards the device, relative mouse mode and
 * rumble, is collected in the world and carried out in OnEndFrame.
 */
#include "platform/input/sdl/sdl_input.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace hh {

SdlInput::SdlInput(Log& log, SdlInputOptions options) : log_(log) {
  if (!options.openDevices) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    subsystems_ |= SDL_INIT_GAMECONTROLLER;
  } else {
    log_.Warning(std::string("no game controller support: ") + SDL_GetError());
  }
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    subsystems_ |= SDL_INIT_SENSOR;
    OpenAccelerometer();
  }
  // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
}

SdlInput::~SdlInput() {
  // Devices must close while their subsystems still run. Left to member destruction, they would
  // close after the SDL_QuitSubSystem below.
  controller_.reset();
  accelerometer_.reset();
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

void SdlInput::OpenAccelerometer() {
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    accelerometer_.reset(SDL_SensorOpen(i));
    // A sensor that does not open is passed over, and the search goes on to the next
    // accelerometer.
    if (!accelerometer_) continue;
    translator_.SetAccelerometer(SDL_SensorGetInstanceID(accelerometer_.get()));
    // Phones have one display; the sensor's axes are turned into its orientation.
    translator_.SetOrientation(SDL_GetDisplayOrientation(0));
    log_.Info(std::string("accelerometer: ") + SDL_SensorGetName(accelerometer_.get()));
    return;
  }
}

void SdlInput::OpenController(int deviceIndex) {
  if (controller_ || !SDL_IsGameController(deviceIndex)) return;  // one pad drives the truck
  controller_.reset(SDL_GameControllerOpen(deviceIndex));
  if (!controller_) {
    log_.Warning(std::string("game controller did not open: ") + SDL_GetError());
    return;
  }
  // A device index shifts as devices come and go, so the pad is remembered by its instance id,
  // which the removal event also carries.
  translator_.SetActivePad(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_.get())));
  pad_ = GamepadState{};
  pad_.connected = true;
  const char* name = SDL_GameControllerName(controller_.get());
  log_.Info(std::string("game controller: ") + (name ? name : "unnamed"));
}

void SdlInput::OpenAnyController() {
  // A pad that fails to open leaves controller_ empty, so the loop tries the next one.
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) OpenController(i);
}

void SdlInput::CloseController(SDL_JoystickID instance, World& world) {
  if (!controller_ || instance != translator_.activePad()) return;
  // ReleasePad is given the pad's last state, so it has to run before pad_ is cleared.
  translator_.ReleasePad(world.input, pad_);
  controller_.reset();
  translator_.SetActivePad(-1);
  pad_ = GamepadState{};
  log_.Info("game controller removed");
  // The added event of a second pad was ignored while the first was open, so pads still plugged in
  // are looked for here.
  OpenAnyController();
}

void SdlInput::RefreshView(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  // A window without area keeps the last good view.
  if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return;
  translator_.SetView({{float(w), float(h)}, {float(pw), float(ph)}});
  viewKnown_ = true;
}

void SdlInput::Handle(const SDL_Event& e, World& world) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      RefreshView(e.window.windowID);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Before any window event has given a size, the pointer event's own window supplies it,
      // ahead of Translate.
      if (!viewKnown_) RefreshView(e.button.windowID);
      break;
    case SDL_MOUSEMOTION:
      if (!viewKnown_) RefreshView(e.motion.windowID);
      break;
    case SDL_FINGERDOWN:
      if (!viewKnown_) RefreshView(e.tfinger.windowID);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which, world);
      break;
    default:
      break;
  }
  translator_.Translate(e, world.input, pad_);
  switch (e.type) {
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_WINDOWEVENT:
      // Copied after Translate, so the world sees the change this event made.
      world.Statics<GamepadState>() = pad_;
      break;
    default:
      break;
  }
  ApplyTextInput(world, e);
}

bool SdlInput::Rumble(float low, float high, int milliseconds) {
  if (!controller_ || milliseconds <= 0) return false;
  // Scales 0..1 to SDL's 16-bit range after clamping: 0.5 becomes 32767 and 2.0 becomes 65535.
  auto motor = [](float v) { return Uint16(math::Clamp01(v) * 65535.0f); };
  return SDL_GameControllerRumble(controller_.get(), motor(low), motor(high), Uint32(milliseconds)) == 0;
}

void SdlInput::OnEndFrame(World& world) {
  const bool capture = world.input.pointerCapture();
  // While video is not initialised captured_ stays as it was, so the change is tried again next
  // frame.
  if (capture != captured_ && SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    captured_ = capture;
  }
  GamepadRumble& request = world.Statics<GamepadRumble>();
  if (!request.pending) return;
  // Cleared before sending, so a request is tried once even when no pad can take it.
  request.pending = false;
  Rumble(request.low, request.high, request.milliseconds);
}

}  // namespace hh
