#pragma once
// The mission's guidance: "Guidance" (where the route sends the player now, read by the HUD arrow
// and the autopilot) and the HUD arrow "Canvas/ControlPanel/GuidanceArrow" at the top centre, with
// the distance and what to do there. The route, the trailer and the minimap must already stand.
namespace hh {
class MinimapView;
class World;
}  // namespace hh

namespace hh::content {

struct DrivingHud;

void BuildMissionGuidance(World& world, const DrivingHud& hud, MinimapView& minimap);

}  // namespace hh::content
