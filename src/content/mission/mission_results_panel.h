#pragma once
// The result panel shown when the player parks the trailer in the finish zone: the mission time, the
// fuel used and the pay, and a CONTINUE button back to the menu. Its filler sits on the HUD canvas
// beside the mission-run controller, which it is wired to here.
namespace hh {
class GameObject;
class World;
}  // namespace hh

namespace hh::content {

struct DrivingHud;

// "Canvas/FinishPanel"; call after WireMissionRun (the canvas must hold the CanvasControl).
GameObject* BuildMissionResults(World& world, const DrivingHud& hud);

}  // namespace hh::content
