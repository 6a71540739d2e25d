#pragma once
// "Mission": the open world the missions are driven in (see mission_layout.h): hills, forest, a town,
// a river with its bridges and a lake, the roads and tracks, every mission's places with their
// buildings, fuel stations and gates, the log cranes at the camps; the player's truck (and trailer) on
// the chosen mission's start with a few logs beside it, the truck camera, sun, fog, traffic and the
// driving HUD. The missions' own route objects are added on top of this world.
namespace hh {
class World;
}

namespace hh::content {

void BuildMission(World& world);

}  // namespace hh::content
