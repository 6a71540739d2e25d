#pragma once
// A road segment: its child objects, in order, are the nodes of the road's centre line. It has two
// lanes; each lane lists its nodes in its own driving direction (side 0 runs from the first child to
// the last, side 1 back), offset from the centre line by half the signed lane width in use: to the
// right of the driving direction when positive (right-hand traffic), to the left when negative.
#include <memory>
#include <vector>

#include "platform/city/wp_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class TrafficLight;

// Where a lane leads after its last node.
struct LaneLink {
  Ref<RoadSegment> segment;
  int side = 0;
};

class RoadSegment : public Behaviour {
  HH_CLASS(RoadSegment, Behaviour)

 public:
  bool oneway = false;
  bool doubleLine = false;
  bool blocked = false;            // carries no traffic
  float laneWidth = 4.0f;          // metres, one lane
  float widthInUse = 4.0f;         // signed lane width the lanes are laid with
  int rightHand = 0;               // driving side: 0 right-hand, 1 and 2 left-hand
  std::shared_ptr<WpData> wpData;  // the scene's lane table, shared with the other segments

  // Re-reads the nodes from the child objects.
  void ResetWaypoints();
  int waypointCount() const { return int(centre_.size()); }
  Vector3 NodePosition(int side, int index) const;
  // The point `metres` along lane `side` from node `node` towards the next one (past the last node the
  // lane's last heading is kept).
  Vector3 PointAlong(int side, int node, float metres) const;
  // Facing from node `node` to the next one (from the previous one at the last node).
  Quaternion HeadingAt(int side, int node) const;

  // Links each lane's end to the lane of the table whose first node lies nearest. The near-only pass
  // takes joins within half a lane width; the full pass links what is still open within two and a
  // half lane widths, so a dead end turns round onto the opposite lane.
  void LinkLanes(bool nearOnly);
  const LaneLink& NextLane(int side) const { return next_[Clamp(side)]; }

  // Traffic lights standing on the lanes (they register themselves while enabled).
  void AddStop(TrafficLight& light);
  void RemoveStop(const TrafficLight& light);
  // The nearest light on the lane at node `fromNode` or later; null when none.
  const TrafficLight* NextStop(int side, int fromNode) const;

 private:
  static int Clamp(int side) { return side == 1 ? 1 : 0; }
  int CentreIndex(int side, int index) const;
  Vector3 LaneDirection(int side, int index) const;

  std::vector<Vector3> centre_;
  LaneLink next_[2];
  std::vector<Ref<TrafficLight>> stops_;
};

}  // namespace hh
