/*
 * Derives two driving lanes from the positions of a segment's child objects and looks for the lane
 * that follows each one's end. Only the centre line is stored; lane nodes and headings are worked
 * out from it on request, so a new widthInUse shows at the next call. ResetWaypoints must run
 * before LinkLanes, which compares lane ends with the lane starts in the shared table.
 */
#include "platform/city/road_segment.h"

#include <algorithm>

#include "platform/city/traffic_light.h"
#include "platform/core/world.h"

namespace hh {

HH_BIND(RoadSegment) {
  b.field("oneway", &RoadSegment::oneway);
  b.field("doubleLine", &RoadSegment::doubleLine);
  b.field("blocked", &RoadSegment::blocked);
  b.field("laneWidth", &RoadSegment::laneWidth);
  b.field("widthInUse", &RoadSegment::widthInUse);
  b.field("rightHand", &RoadSegment::rightHand);
  b.readonly("waypointCount", [](const RoadSegment& s) { return s.waypointCount(); });
  b.method("ResetWaypoints", &RoadSegment::ResetWaypoints);
}

void RoadSegment::ResetWaypoints() {
  centre_.clear();
  for (Transform* child : transform().children()) centre_.push_back(child->position());
}

// Needs at least one node, since an empty line would cross the clamp's bounds; NodePosition
// returns before that. With 5 nodes, index 1 is centre node 1 on side 0 and 3 on side 1.
int RoadSegment::CentreIndex(int side, int index) const {
  const int n = waypointCount();
  const int i = std::clamp(index, 0, n - 1);
  return Clamp(side) == 0 ? i : n - 1 - i;
}

// The centre line's tangent at the node, turned to the lane's driving direction.
Vector3 RoadSegment::LaneDirection(int side, int index) const {
  const int n = waypointCount();
  const int c = CentreIndex(side, index);
  // The neighbours on both sides give an averaged tangent at a bend; at either end the node itself
  // stands in for the missing one.
  const Vector3 along = centre_[size_t(std::min(c + 1, n - 1))] - centre_[size_t(std::max(c - 1, 0))];
  const Vector3 flat = Vector3{along.x, 0, along.z}.normalized();
  return Clamp(side) == 0 ? flat : -flat;
}

Vector3 RoadSegment::NodePosition(int side, int index) const {
  if (centre_.empty()) return transform().position();
  const Vector3 centre = centre_[size_t(CentreIndex(side, index))];
  if (centre_.size() < 2) return centre;
  const Vector3 dir = LaneDirection(side, index);
  // A lane heading along +z gets +x as its right, so a widthInUse of 4 shifts it 2 m that way, and
  // -4 shifts it 2 m to -x.
  const Vector3 right{dir.z, 0, -dir.x};
  return centre + right * (widthInUse * 0.5f);
}

Vector3 RoadSegment::PointAlong(int side, int node, float metres) const {
  const int n = waypointCount();
  if (n < 2) return NodePosition(side, node);
  const int from = std::clamp(node, 0, n - 2);
  const Vector3 a = NodePosition(side, from);
  const Vector3 b = NodePosition(side, from + 1);
  return a + (b - a).normalized() * metres;
}

Quaternion RoadSegment::HeadingAt(int side, int node) const {
  const int n = waypointCount();
  if (n < 2) return transform().rotation();
  const int from = std::clamp(node, 0, n - 2);
  const Vector3 d = NodePosition(side, from + 1) - NodePosition(side, from);
  return Quaternion::LookRotation(Vector3{d.x, 0, d.z});
}

void RoadSegment::LinkLanes(bool nearOnly) {
  WpData* table = wpData.get();
  if (!table || waypointCount() < 2) return;
  // A laneWidth of 4 gives a reach of 2 m in the near pass and 10 m in the full one.
  const float reach = std::abs(laneWidth) * (nearOnly ? 0.5f : 2.5f);
  for (int side = 0; side < 2; ++side) {
    if (!nearOnly && next_[side].segment) continue;
    const Vector3 end = NodePosition(side, waypointCount() - 1);
    float best = reach;
    size_t bestEntry = 0;
    LaneLink found;
    // Of equally near lanes the one entered last in the table wins, whatever order the cells come in.
    table->ForEachStartNear(end, reach, [&](size_t j) {
      RoadSegment* other = table->tsParent[j].get();
      if (!other || other->blocked) return;
      const float d = Vector3::Distance(table->tf01[j], end);
      if (d > best || (d == best && found.segment && j < bestEntry)) return;
      best = d;
      bestEntry = j;
      found = {Ref<RoadSegment>(other), table->tsSide[j]};
    });
    // The near pass also stores an empty result, clearing an old link, so it has to come before
    // the full pass, which leaves existing links alone.
    if (found.segment || nearOnly) next_[side] = found;
  }
}

void RoadSegment::AddStop(TrafficLight& light) {
  // Dropping an earlier entry first keeps a light that registers twice in the list once.
  RemoveStop(light);
  stops_.emplace_back(&light);
}

void RoadSegment::RemoveStop(const TrafficLight& light) {
  std::erase_if(stops_, [&](const Ref<TrafficLight>& s) { return !s || s.get() == &light; });
}

const TrafficLight* RoadSegment::NextStop(int side, int fromNode) const {
  const TrafficLight* best = nullptr;
  for (const Ref<TrafficLight>& s : stops_) {
    const TrafficLight* light = s.get();
    if (!light || light->side != Clamp(side) || light->node < fromNode) continue;
    if (!best || light->node < best->node) best = light;
  }
  return best;
}

}  // namespace hh
