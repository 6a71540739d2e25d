/*
 * Builds the controls that the driving tests touch and finds where to touch them. The constructor
 * creates the canvas first, then the two steering groups under it, then the controls, and last
 * hands them to the provider by reference. Tests queue touches at the point `ScreenOf` returns, so
 * a control can be moved here without changing them.
 */
#include "driving/driving_fixture.h"

namespace hh::test {

DrivingControls::DrivingControls() {
  world.app.screenWidth = 1920;
  world.app.screenHeight = 1080;
  canvas = &ui::CreateCanvas(world, "Canvas");
  wheelGroup = &ui::CreateUiObject(world, "SteerCont", &canvas->transform()).gameObject();
  buttonGroup = &ui::CreateUiObject(world, "ButtonCont", &canvas->transform()).gameObject();
  ui::RectTransform& w = ui::CreateUiObject(world, "Wheel", &wheelGroup->transform());
  w.SetSizeDelta({300, 300});
  w.SetAnchoredPosition({-600, -200});
  wheel = &w.gameObject().AddComponent<SteeringWheel>();
  // The steer buttons are placed 100 either side of the wheel's position while the wheel is 300
  // wide, so the two steering layouts overlap on the screen.
  left = &Button("Left", {-700, -300}, &buttonGroup->transform());
  right = &Button("Right", {-500, -300}, &buttonGroup->transform());
  pedal = &Button("Pedal", {700, -300});
  GameObject& input = ui::CreateUiObject(world, "DrivingInput", &canvas->transform()).gameObject();
  provider = &input.AddComponent<MobileVehicleInputProvider>();
  provider->throttleButton = Ref<MobileInputButton>(pedal);
  provider->steerLeftButton = Ref<MobileInputButton>(left);
  provider->steerRightButton = Ref<MobileInputButton>(right);
  provider->steeringWheel = Ref<SteeringWheel>(wheel);
  provider->steercont = Ref<GameObject>(wheelGroup);
  provider->buttoncont = Ref<GameObject>(buttonGroup);
}

// Without a parent the button goes straight on the canvas, which must exist by then.
MobileInputButton& DrivingControls::Button(const std::string& name, Vector2 offset, Transform* parent) {
  ui::RectTransform& r = ui::CreateUiObject(world, name, parent ? parent : &canvas->transform());
  r.SetSizeDelta({100, 100});
  r.SetAnchoredPosition(offset);
  return r.gameObject().AddComponent<MobileInputButton>();
}

Vector2 DrivingControls::ScreenOf(const MobileInputButton& b) const {
  return b.GetComponent<ui::RectTransform>()->ScreenCenter();
}

int DrivingControls::Warnings(std::string_view text) const {
  int n = 0;
  // The comparison yields 0 or 1, so only warnings with exactly this text are counted.
  for (const LogEntry& e : world.log.Captured()) n += e.level == LogLevel::Warning && e.text == text;
  return n;
}

}  // namespace hh::test
