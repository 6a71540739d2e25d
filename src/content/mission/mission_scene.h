#pragma once
// "Mission": the open world the transport missions are driven in. Rolling hills round a flat basin
// with a road loop, a sawmill and its loading place, a warehouse and its delivery place, houses, a
// fuel station, a swing gate, trees and rocks; the player's truck and trailer with a few logs at the
// start, the truck camera, sun, fog and the driving HUD. The missions' own route objects are added on
// top of this world.
namespace hh {
class World;
}

namespace hh::content {

void BuildMission(World& world);

}  // namespace hh::content
