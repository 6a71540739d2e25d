#pragma once
// A mission's driving controls on a 1920 x 1080 screen (one canvas unit per pixel): the touch input
// provider with its pedal, steer buttons, steering wheel, request buttons and control groups.
#include <gtest/gtest.h>

#include <string>

#include "driving/mobile_vehicle_input_provider.h"
#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace hh::test {

inline WorldOptions ControlsWorld() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

class DrivingControls : public ::testing::Test {
 protected:
  static constexpr Vector2 kCentre{960, 540};

  World world{ControlsWorld()};
  ui::Canvas* canvas = nullptr;
  GameObject* wheelGroup = nullptr;
  GameObject* buttonGroup = nullptr;
  MobileInputButton* pedal = nullptr;
  MobileInputButton* left = nullptr;
  MobileInputButton* right = nullptr;
  SteeringWheel* wheel = nullptr;
  MobileVehicleInputProvider* provider = nullptr;

  DrivingControls();
  // A button at the offset from the screen centre (pixels), 100 x 100.
  MobileInputButton& Button(const std::string& name, Vector2 offset, Transform* parent = nullptr);
  Vector2 ScreenOf(const MobileInputButton& b) const;
  void Frame() { world.Tick(1.0 / 60); }
  void Hold(const MobileInputButton& b, int finger) { world.input.QueueTouchDown(finger, ScreenOf(b)); }
  void Lift(const MobileInputButton& b, int finger) { world.input.QueueTouchUp(finger, ScreenOf(b)); }
  int Warnings(std::string_view text) const;
};

}  // namespace hh::test
