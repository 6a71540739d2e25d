#pragma once
// How long a mission's route is in the built mission world: from where the truck starts, along the
// roads to the loading place, then on to the finish zone (each place joined to its nearest road in a
// straight line). The mission cards' distances are authored to match it, and a test holds them to it.
namespace hh {
class World;
}

namespace hh::content {

// Metres; the scene must have been built for `mission` (its truck still at the start). 0 when the
// scene has no such mission.
float MissionRouteLength(World& world, int mission);

}  // namespace hh::content
