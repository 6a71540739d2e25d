#pragma once
// The roads of a scene as one network: the centre lines of its road segments, joined where an end meets
// another segment's node or runs into its side. It finds the shortest way between two points along the
// roads, joining and leaving them at the nearest road point, and gives its length and its points (for
// route lengths and for a driver that follows the roads).
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace hh {

class RoadSegment;

class RoadNetwork {
 public:
  // Ends and nodes closer than this are one junction.
  static constexpr float kJoinDistance = 2.0f;

  // A road's centre line in driving order.
  struct Line {
    std::vector<Vector3> points;
    bool oneway = false;  // drivable from the first point to the last only
  };

  RoadNetwork() = default;
  explicit RoadNetwork(const std::vector<RoadSegment*>& segments);
  explicit RoadNetwork(const std::vector<Line>& lines);

  struct Way {
    float length = 0;
    std::vector<Vector3> points;  // from, onto the road, along it, off it, to
  };
  // Straight from `from` to `to` when there are no roads.
  Way Shortest(Vector3 from, Vector3 to) const;
  // The same for a driver facing `heading` (on the ground) who cannot turn round on the road: the
  // way sets off along the nearest road in the direction nearer that heading.
  Way Shortest(Vector3 from, Vector3 to, Vector3 heading) const;

  int nodeCount() const { return int(nodes_.size()); }
  bool empty() const { return edges_.empty(); }

 private:
  struct Edge {
    int a = 0, b = 0;
    bool oneway = false;  // drivable from a to b only
  };
  struct Spot {  // a point on an edge
    int edge = -1;
    float t = 0;  // 0 at a, 1 at b
    Vector3 at;
    float offRoad = 0;  // from the query point to `at`
  };
  int NodeAt(Vector3 p);
  void JoinEndsToSides(const std::vector<int>& ends);
  Spot Nearest(Vector3 p) const;

  std::vector<Vector3> nodes_;
  std::vector<Edge> edges_;
  std::vector<std::vector<std::pair<int, float>>> next_;  // per node: (node, length) reachable
};

}  // namespace hh
