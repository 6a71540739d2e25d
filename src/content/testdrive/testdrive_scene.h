#pragma once
// "TestDrive": a small driving test ground to try the physics before the mission world exists. Flat
// ground, a ramp up to a platform and down again, the player's truck with its log trailer, loose logs,
// a loader bucket holding one log, the truck camera, the sun, the driving HUD and the driver, who can get out
// and walk.
namespace hh {
class World;
}

namespace hh::content {

void BuildTestDrive(World& world);

}  // namespace hh::content
