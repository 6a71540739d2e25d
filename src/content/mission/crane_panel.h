#pragma once
// The log crane's lever panel, "Canvas/ControlPanel/MachinePanel" (hidden with the driving controls):
// a compact strip low in the middle of the screen, between the steering and the gear lever and above
// the advert banner, so the crane view shows the crane above it. Boom and jib on upright levers, slew
// and rotator on sideways ones, each with its keys; the grab button lights up when it holds a log.
namespace hh {
class CraneControl;
class GameObject;
class GrabHold;
class World;
}  // namespace hh

namespace hh::content {

struct DrivingHud;

GameObject& BuildCranePanel(World& world, const DrivingHud& hud, CraneControl& crane, GrabHold& grab);

// Screen rows the panel takes, in canvas units from the bottom (the crane view frames above it).
inline constexpr float kCranePanelBottom = 100;
inline constexpr float kCranePanelTop = 380;

}  // namespace hh::content
