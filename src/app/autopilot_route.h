#pragma once
// Plans a drive as a driver who knows the roads would: from where the truck stands out onto the road
// network in the direction it faces, along the right-hand lane, and off the road to the target, the
// last stretch straight so the trailer comes to lie where it should. The joins onto and off the roads
// are forward turns of a radius the rig can take, chosen clear of what stands in the yard.
#include <memory>
#include <string>

#include "app/autopilot_path.h"
#include "app/autopilot_turns.h"
#include "platform/city/road_network.h"

namespace hh {
class World;
}

namespace hh::app {

class Rig;

class RoutePlanner {
 public:
  static constexpr float kLane = 2.25f;        // metres right of a two-way road's centre line
  static constexpr float kTrackLane = 0.4f;    // on a track one truck wide: near its middle
  static constexpr float kRoundRadius = 11;    // the roads' corners, at the centre line
  static constexpr float kJoinRadius = 12;     // turns onto and off the roads
  static constexpr float kTightRadius = 8.5f;  // tried when the wide turns meet something
  static constexpr float kRunIn = 14;          // straight before a stop, for the trailer to line up

  // The roads of the scene, as they are when planning starts.
  explicit RoutePlanner(World& world);

  // A path for the truck's rear axle that brings the load centre to `to`, arriving along `arrive`
  // (unit, on the ground) or, when it is zero, along the way the road leaves off towards `to`.
  DrivePath Plan(const Rig& rig, Vector3 to, Vector3 arrive = {});
  // What the last plan chose, for the log.
  const std::string& note() const { return note_; }

 private:
  // The forward turns from one pose to another, the first one clear of obstacles (or the shortest).
  TurnWay Connect(const Rig& rig, Pose from, Pose to, bool& clear) const;
  bool Clear(const Rig& rig, const std::vector<Vector3>& points) const;
  // The lane to keep along a way's centre line: right of the middle on roads with traffic, near the
  // middle on tracks; eased from one to the other.
  std::vector<float> LaneOffsets(const DrivePath& centre) const;

  World& world_;
  RoadNetwork network_;
  std::string note_;
};

}  // namespace hh::app
