#pragma once
// The on-screen driving controls of a playable scene, laid out for a 1920 x 1080 landscape screen:
// steering wheel (or left and right steer buttons) at the bottom left, pedal, brake and handbrake at
// the bottom right, the gear lever beside the pedal, horn and camera buttons above, fuel gauge and
// speedometer at the top.
#include <string>

#include "platform/core/math.h"

namespace hh {
class GameObject;
class MobileInputButton;
class Transform;
class SteeringWheel;
class World;
namespace ui {
class Button;
class Canvas;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace hh

namespace hh::content {

struct DrivingHud {
  ui::Canvas* canvas = nullptr;        // "Canvas"
  GameObject* controlPanel = nullptr;  // "Canvas/ControlPanel": hidden while paused
  GameObject* wheelGroup = nullptr;    // ".../SteeringWheelGroup"
  GameObject* buttonGroup = nullptr;   // ".../SteerButtons"
  SteeringWheel* wheel = nullptr;      // ".../SteeringWheelGroup/SteeringWheel"
  MobileInputButton* steerLeft = nullptr;
  MobileInputButton* steerRight = nullptr;
  MobileInputButton* pedal = nullptr;      // ".../Pedal"
  MobileInputButton* brake = nullptr;      // ".../Brake": the truck's foot brake
  MobileInputButton* handbrake = nullptr;  // ".../Handbrake"
  MobileInputButton* horn = nullptr;       // ".../Horn"
  ui::Button* cameraButton = nullptr;      // ".../CameraButton"
  ui::Slider* gearLever = nullptr;         // ".../GearLever": -1 reverse, 0 neutral, +1 forward
  ui::Button* ignitionButton = nullptr;    // ".../Ignition": the key; its ring fills while it cranks
  ui::Image* ignitionFill = nullptr;       // ".../Ignition/Fill"
  ui::Image* fuelFill = nullptr;           // "Canvas/Gauges/FuelGauge/Fill"
  ui::Text* fuelText = nullptr;            // "Canvas/Gauges/FuelGauge/Litres"
  ui::Text* speedText = nullptr;           // "Canvas/Gauges/Speedometer"
  ui::Text* gearText = nullptr;            // "Canvas/Gauges/Gear"
};

// Builds the canvas and its widgets; wiring them to a truck is the caller's (see player_truck.h).
DrivingHud BuildDrivingHud(World& world);

// A small dark key cap naming the key of a control, anchored at a point of its parent (0..1 each way)
// and offset from there; it never takes a touch. Every key shown on the HUD wears one.
void KeyCap(World& world, Transform& parent, std::string text, Vector2 anchor, Vector2 offset);

}  // namespace hh::content
