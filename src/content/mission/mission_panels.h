#pragma once
// The mission's own panels over the driving HUD: the pause button (in the control panel), the pause
// panel, the game-over panel, the park button, the fuel station's refuel button and panel, the out-of-fuel
// sign; and the mission-run controller that drives them.
namespace hh {
class GameObject;
class World;
}  // namespace hh

#include "content/fuel_panel_view.h"

namespace hh::content {

struct DrivingHud;

struct MissionPanels {
  GameObject* pauseButton = nullptr;    // "Canvas/ControlPanel/PauseButton"
  GameObject* stopPanel = nullptr;      // "Canvas/StopPanel"
  GameObject* gameOverPanel = nullptr;  // "Canvas/GameOverPanel"
  GameObject* parkButton = nullptr;     // "Canvas/ParkButton"
  GameObject* fuelButton = nullptr;     // "Canvas/ControlPanel/FuelButton": shown at a fuel station
  GameObject* outofFuel = nullptr;      // "Canvas/Gauges/OutOfFuel"
  FuelPanelView fuelPanel;              // "Canvas/FuelPanel"
};

MissionPanels BuildMissionPanels(World& world, const DrivingHud& hud);

// Puts the mission-run controller on the HUD canvas and binds the panels' buttons and the horn to it.
// The truck (tag "Vehicle") must already stand in the scene.
void WireMissionRun(World& world, const DrivingHud& hud, const MissionPanels& panels);

}  // namespace hh::content
