// The whole pad path through SDL with a virtual controller: plugged in, pressed, pushed, rumbled,
// pulled out. No hardware or window needed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/input/sdl/gamepad.h"
#include "platform/input/sdl/sdl_input.h"

namespace hh {
namespace {

// Rumble calls in the order the virtual pad received them, each as low motor, then high motor.
struct Motors {
  std::vector<std::pair<Uint16, Uint16>> calls;
};

int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
  // The pointer is the fixture's own motors, set in Attach, so the device must be detached before
  // the fixture dies; TearDown sees to that.
  static_cast<Motors*>(userdata)->calls.emplace_back(low, high);
  // SDL reads zero as success; any other value would make the rumble call fail.
  return 0;
}

class InputVirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldOptions o;
    o.echoLog = false;
    o.captureLog = true;
    world = std::make_unique<World>(o);
    sdl = &world->AddSystem<SdlInput>(world->log);
    Pump();  // whatever an earlier test left behind
  }
  void TearDown() override {
    // Detaching goes by device index. -1 means that nothing was attached or that the test has
    // already pulled the pad out.
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    Pump();
  }
  int Attach() {
    SDL_VirtualJoystickDesc desc{};
    // SDL refuses a description whose version is not the one it was built with.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.userdata = &motors;
    desc.Rumble = RecordRumble;
    device = SDL_JoystickAttachVirtualEx(&desc);
    return device;
  }
  void Pump() {
    // Setting a virtual button or axis only stores the value; this update turns it into events for
    // the loop below.
    SDL_GameControllerUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl->Handle(e, *world);
  }
  // SDL finds only opened joysticks by instance id, so a Pump has to come between Attach and the
  // first use of this.
  SDL_Joystick* Joystick() { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device)); }

  std::unique_ptr<World> world;
  SdlInput* sdl = nullptr;
  Motors motors;
  int device = -1;
};

TEST_F(InputVirtualPad, PluggedPadDrivesKeysAnalogStateAndRumble) {
  ASSERT_GE(Attach(), 0) << SDL_GetError();
  Pump();
  ASSERT_TRUE(sdl->hasGamepad());
  EXPECT_TRUE(sdl->gamepad().connected);
  EXPECT_TRUE(ReadGamepad(*world).connected);

  SDL_JoystickSetVirtualButton(Joystick(), SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(Joystick(), SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Pump();
  world->Tick(1.0 / 60);
  EXPECT_TRUE(world->input.GetKeyDown("Pad A"));
  EXPECT_TRUE(world->input.GetKey("Pad Left Stick Left"));
  // The raw axis runs from -32768 to 32767; its low end must come out as exactly -1.
  EXPECT_FLOAT_EQ(ReadGamepad(*world).leftStick.x, -1);

  ASSERT_TRUE(sdl->Rumble(1.0f, 0.5f, 200));
  ASSERT_FALSE(motors.calls.empty());
  EXPECT_EQ(motors.calls.back().first, 65535);
  // 0.5 * 65535 is 32767.5, which the cast cuts to 32767.
  EXPECT_EQ(motors.calls.back().second, Uint16(0.5f * 65535.0f));

  // The game's request goes out at the end of the frame.
  motors.calls.clear();
  RequestRumble(*world, 0.25f, 0, 100);
  world->Tick(1.0 / 60);
  ASSERT_FALSE(motors.calls.empty());
  EXPECT_EQ(motors.calls.front().first, Uint16(0.25f * 65535.0f));
}

TEST_F(InputVirtualPad, UnpluggingLetsGoOfEverythingThePadHeld) {
  ASSERT_GE(Attach(), 0) << SDL_GetError();
  Pump();
  SDL_JoystickSetVirtualButton(Joystick(), SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(Joystick(), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Pump();
  world->Tick(1.0 / 60);
  ASSERT_TRUE(world->input.GetKey("Pad Start"));
  ASSERT_TRUE(world->input.GetKey("Pad RT"));

  SDL_JoystickDetachVirtual(device);
  // Keeps TearDown from detaching the same index a second time.
  device = -1;
  Pump();
  world->Tick(1.0 / 60);
  EXPECT_FALSE(sdl->hasGamepad());
  EXPECT_FALSE(world->input.GetKey("Pad Start"));
  EXPECT_FALSE(world->input.GetKey("Pad RT"));
  EXPECT_FALSE(ReadGamepad(*world).connected);
  EXPECT_EQ(ReadGamepad(*world).rightTrigger, 0);
  EXPECT_FALSE(sdl->Rumble(1, 1, 100));
}

}  // namespace
}  // namespace hh
