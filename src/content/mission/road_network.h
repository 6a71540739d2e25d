#pragma once
// The mission world's roads as the game drives them: every road of the map sampled along its rounded
// centre line with the height it runs at (the hills smoothed and its grade limited), the junctions and
// place mouths it joins, the spans where it crosses the river on a bridge, and the shortest drive
// between two points of the network. Built once per world from the map tables.
#include <string>
#include <vector>

#include "content/mission/mission_layout.h"
#include "platform/core/math.h"

namespace hh {
class World;
}

namespace hh::content {

struct NetworkRoad {
  const mission_layout::RoadDef* def = nullptr;
  int from = -1, to = -1;       // node indices
  std::vector<Vector3> centre;  // every few metres, at the road's height
  std::vector<float> along;     // metres from the first point
  float width = 0;
  bool carriesTraffic = false;  // paved and joining two junctions (not a spur into a place)
  float length() const { return along.empty() ? 0 : along.back(); }
  // Point and height `metres` along the road (clamped).
  Vector3 PointAt(float metres) const;
};

struct NetworkNode {
  Vector2 at;
  float height = 0;
  std::vector<int> roads;
  const mission_layout::PlaceDef* place = nullptr;  // set when a place's mouth
};

// Where a road crosses the river: the deck runs between the two points at the road's height.
struct BridgeSpan {
  int road = -1;
  float fromMetres = 0, toMetres = 0;
  Vector3 from, to;
};

class RoadNetwork {
 public:
  // Builds the network from the map; the heights follow `baseHeight`.
  explicit RoadNetwork(float (*baseHeight)(float x, float z));
  // The world's network (built on first use, kept across scene loads).
  static const RoadNetwork& Of(World& world);

  const std::vector<NetworkRoad>& roads() const { return roads_; }
  const std::vector<NetworkNode>& nodes() const { return nodes_; }
  const std::vector<BridgeSpan>& bridges() const { return bridges_; }

  // The node at a map point (within a metre); -1 when none.
  int NodeAt(Vector2 at) const;
  // The node of a place's mouth; -1 when the place has no road.
  int NodeOfPlace(const char* place) const;
  // The shortest drive from node to node along the roads, as centre points in driving order
  // (empty when not connected); its length in metres through `length` when given.
  std::vector<Vector3> Path(int from, int to, float* length = nullptr) const;
  // Metres from a map point to the nearest road centre line, and that road's index.
  float DistanceToRoad(Vector2 at, int* road = nullptr) const;

 private:
  void SettleNodes();
  std::vector<bool> PinnedEnds(const NetworkRoad& road) const;
  void SampleRoad(NetworkRoad& road) const;
  void SetHeights(NetworkRoad& road, float (*baseHeight)(float, float)) const;
  void FindBridges();

  std::vector<NetworkRoad> roads_;
  std::vector<NetworkNode> nodes_;
  std::vector<BridgeSpan> bridges_;
};

// Direction a road arrives at its last point (unit, on the ground).
Vector2 ArrivalDirection(const NetworkRoad& road);

// A place's pad in the world: its space has its origin at the mouth on the ground, +Z into the pad
// (the way the road arrives) and +X to the right of that.
struct PlaceFrame {
  const mission_layout::PlaceDef* place = nullptr;
  Vector3 mouth;
  Quaternion rotation = Quaternion::identity();
  Vector2 size;
  Vector3 At(Vector3 local) const { return mouth + rotation * local; }
  Vector3 centre() const { return At({0, 0, size.y * 0.5f}); }
  Quaternion Turned(float yaw) const { return rotation * Quaternion::Euler(0, yaw, 0); }
};

// The frame of a place; a place without a road faces +Z at ground level 0.
PlaceFrame FrameOf(const RoadNetwork& network, const mission_layout::PlaceDef& place);
PlaceFrame FrameOf(const RoadNetwork& network, const char* place);

// Metres from p to the segment a-b, and where along it (0..1) the nearest point lies.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b, float* t = nullptr);

}  // namespace hh::content
