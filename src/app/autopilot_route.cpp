/*
 * Builds one path for the rear axle out of pieces: a turn from the truck's pose onto the lane, the
 * lane itself, a turn off it, and a straight run to the stop. The lane is the shortest way's
 * centre line, rounded and moved sideways by LaneOffsets. Connect proposes the turns and Clear
 * probes them for obstacles; Plan weighs several joins and exits by length, with a heavy price on
 * blocked ones. A plan comes back even when every turn is blocked, and note_ then says so.
 */
#include "app/autopilot_route.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/autopilot_rig.h"
#include "content/mission/road_network.h"
#include "platform/city/traffic_car.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/terrain_collider.h"

namespace hh::app {

namespace {

constexpr float kStep = 1.0f;                       // metres between the points of a turn
constexpr float kEntries[] = {10, 18, 26, 36, 50};  // metres along the lane tried for the join
constexpr float kExits[] = {6, 14, 22, 32, 45};     // metres before the lane's end tried for leaving it
constexpr float kOnRoad = 6;                        // a target this near the lane is reached along it
constexpr float kBlocked = 1000;                    // the price of a turn through something
constexpr float kBodyHeight = 1.6f;                 // the middle of the rig's body above the path
// With the height above, a probe reaches from 0.1 m to 3.1 m over the path, so low kerbs and the
// ground's small bumps pass beneath it.
constexpr float kBodyRadius = 1.5f;
constexpr int kLaneEase = 8;  // samples either side a change of lane is eased over

// The roads a driver knows: the mission world's map, paved roads and the tracks into its places.
RoadNetwork KnownRoads(World& world) {
  std::vector<RoadNetwork::Line> lines;
  for (const content::NetworkRoad& road : content::RoadNetwork::Of(world).roads())
    lines.push_back({road.centre, false});
  return RoadNetwork(lines);
}

// Leaves out a point within 5 cm of the last one kept, so pieces that share an end point join
// without a doubled sample.
void Append(std::vector<Vector3>& to, const std::vector<Vector3>& more) {
  for (const Vector3& p : more)
    if (to.empty() || Vector3::Distance(to.back(), p) > 0.05f) to.push_back(p);
}

}  // namespace

RoutePlanner::RoutePlanner(World& world) : world_(world), network_(KnownRoads(world)) {}

std::vector<float> RoutePlanner::LaneOffsets(const DrivePath& centre) const {
  const content::RoadNetwork& map = content::RoadNetwork::Of(world_);
  std::vector<float> wanted;
  wanted.reserve(centre.points().size());
  for (const Vector3& p : centre.points()) {
    // Stays -1 when no road is found, and the sample then counts as a track.
    int road = -1;
    map.DistanceToRoad({p.x, p.z}, &road);
    const bool paved =
        road >= 0 && map.roads()[size_t(road)].width >= content::mission_layout::kPavedWidth - 0.5f;
    wanted.push_back(paved ? kLane : kTrackLane);
  }
  std::vector<float> eased(wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    // The indices are unsigned, so the start is held at 0 rather than wrapping round. Where 2.25
    // changes to 0.4, the last paved sample averages nine of the one and eight of the other, about
    // 1.38.
    const size_t a = i > size_t(kLaneEase) ? i - size_t(kLaneEase) : 0;
    const size_t b = std::min(wanted.size() - 1, i + size_t(kLaneEase));
    float sum = 0;
    for (size_t k = a; k <= b; ++k) sum += wanted[k];
    eased[i] = sum / float(b - a + 1);
  }
  return eased;
}

bool RoutePlanner::Clear(const Rig& rig, const std::vector<Vector3>& points) const {
  const auto* physics = world_.GetSystem<Physics>();
  if (!physics) return true;
  const Transform& truck = rig.truck();
  const Transform* trailer = rig.trailer();
  std::vector<Collider*> met;
  // Every second point will do: probes 2 m apart with a radius of 1.5 m still overlap.
  for (size_t i = 0; i < points.size(); i += 2) {
    physics->OverlapSphere(points[i] + Vector3{0, kBodyHeight, 0}, kBodyRadius, met, ~0, false);
    for (const Collider* c : met) {
      const Transform& t = c->transform();
      if (dynamic_cast<const TerrainCollider*>(c) || t.IsChildOf(truck) || (trailer && t.IsChildOf(*trailer)))
        continue;
      // Traffic moves on after planning, so it does not block a turn here; TrafficWatch minds the
      // cars during the drive.
      if (t.gameObject().CompareTag("wood") || c->gameObject().GetComponentInParent<TrafficCar>()) continue;
      return false;
    }
  }
  return true;
}

// Tries each turn of the wide radius before the tight one and takes the first that is clear. If
// none is, the first turn of the widest radius that gave any is returned with `clear` false, and
// with no turns at all a straight line.
TurnWay RoutePlanner::Connect(const Rig& rig, Pose from, Pose to, bool& clear) const {
  std::vector<TurnWay> shortest;
  for (float radius : {kJoinRadius, kTightRadius}) {
    std::vector<TurnWay> ways = TurnWays(from, to, radius, kStep);
    for (TurnWay& w : ways)
      if (Clear(rig, w.points)) {
        clear = true;
        return std::move(w);
      }
    if (shortest.empty()) shortest = std::move(ways);
  }
  clear = false;
  if (shortest.empty()) return TurnWay{Vector3::Distance(from.at, to.at), {from.at, to.at}};
  return std::move(shortest.front());
}

DrivePath RoutePlanner::Plan(const Rig& rig, Vector3 to, Vector3 arrive) {
  const Pose start{rig.RearAxle(), rig.heading()};
  const RoadNetwork::Way way = network_.Shortest(start.at, to, start.heading);
  std::vector<Vector3> road;
  // Drops the way's first and last points, as the turns from Connect replace those stretches. At
  // least four are needed so that two remain to make a line.
  if (way.points.size() >= 4) road.assign(way.points.begin() + 1, way.points.end() - 1);
  DrivePath lane;
  if (road.size() >= 2) {
    const DrivePath centre = DrivePath(road).Rounded(kRoundRadius);
    lane = centre.Shifted(LaneOffsets(centre));
  }

  std::vector<Vector3> points;
  char note[160];
  // Here `arrive` plays no part: the load stops in the lane's own direction.
  if (!lane.empty() && lane.Offset(to, lane.Project(to, 0, lane.length() + 1)) < kOnRoad) {
    // A target on the road itself: along the lane until the load stands level with it.
    bool clear = false;
    const float join = std::min(kEntries[1], lane.length() * 0.5f);
    const TurnWay in = Connect(rig, start, {lane.PointAt(join), lane.DirectionAt(join)}, clear);
    Append(points, in.points);
    // The path is the rear axle's, so it runs on past the target by the load's distance: target at
    // 50 m and load 7 m behind, stop at 57 m.
    const float stop = lane.Project(to, join, lane.length() + 1) + rig.loadBehind();
    for (float s = join + 1; s < std::min(stop, lane.length()); s += 1) points.push_back(lane.PointAt(s));
    // A stop beyond the lane's end is reached straight on: 57 m on a lane of 54 m adds 3 m.
    points.push_back(lane.PointAt(std::min(stop, lane.length())) +
                     lane.DirectionAt(lane.length()) * std::max(0.0f, stop - lane.length()));
    std::snprintf(note, sizeof note, "along the road %.0f m to (%.0f, %.0f)%s", way.length, to.x, to.z,
                  clear ? "" : ", the join meets something");
    note_ = note;
    return DrivePath(points);
  }

  Vector3 last = lane.empty() ? start.at : lane.PointAt(lane.length());
  Vector3 dir = arrive == Vector3::zero() ? Ground(to - last) : Ground(arrive);
  if (dir == Vector3::zero()) dir = start.heading;
  // With the load 7 m behind, the axle stops 7 m past the target and the run-in starts 14 m before
  // it, which makes 21 m of straight.
  const Pose stop{to + dir * rig.loadBehind(), dir};
  const Pose runIn{to - dir * kRunIn, dir};

  bool inClear = true, outClear = true;
  if (lane.empty()) {
    Append(points, Connect(rig, start, runIn, outClear).points);
  } else {
    // Onto the lane where the join costs least, off it where leaving it does.
    float best = 1e9f, joinAt = 0;
    TurnWay in;
    for (float d : kEntries) {
      // The first entry is tried however short the lane is, so a join exists; the next line then
      // pulls it back to half the lane, 4 m on one of 8 m.
      if (d > lane.length() - 2 && best < 1e9f) break;
      d = std::min(d, lane.length() * 0.5f);
      bool clear = false;
      TurnWay w = Connect(rig, start, {lane.PointAt(d), lane.DirectionAt(d)}, clear);
      // Turn length less the lane metres it saves: 25 m to join at 18 costs 7, 40 m to join at 36
      // costs 4 and wins.
      const float cost = w.length - d + (clear ? 0 : kBlocked);
      if (cost < best) {
        best = cost, joinAt = d, in = std::move(w), inClear = clear;
      }
    }
    best = 1e9f;
    float leaveAt = lane.length();
    TurnWay out;
    for (float d : kExits) {
      // Leaving stays at least a metre past the join, so the path does not double back along the
      // lane.
      const float at = std::max(joinAt + 1, lane.length() - d);
      bool clear = false;
      TurnWay w = Connect(rig, {lane.PointAt(at), lane.DirectionAt(at)}, runIn, clear);
      const float cost = w.length - (lane.length() - at) + (clear ? 0 : kBlocked);
      if (cost < best) {
        best = cost, leaveAt = at, out = std::move(w), outClear = clear;
      }
    }
    Append(points, in.points);
    for (float s = joinAt + 1; s < leaveAt; s += 1) points.push_back(lane.PointAt(s));
    Append(points, out.points);
  }
  // One point is enough, since DrivePath samples the straight from the run-in to here.
  points.push_back(stop.at);
  std::snprintf(note, sizeof note, "%.0f m by road to (%.0f, %.0f)%s%s", way.length, to.x, to.z,
                inClear ? "" : ", the join meets something", outClear ? "" : ", the way in meets something");
  note_ = note;
  return DrivePath(points);
}

}  // namespace hh::app
