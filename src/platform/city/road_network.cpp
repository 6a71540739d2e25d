/*
 * Turns road centre lines into a graph of nodes and edges and searches it for shortest ways. The
 * constructor merges nearby points into nodes, splits edges where a road end touches their side,
 * and only then builds the neighbour lists. Shortest projects both points onto their nearest
 * edges, runs Dijkstra between the nodes of those edges and compares the result with driving
 * directly along a shared edge. Distances are measured on the ground, and nothing changes after
 * construction.
 */
#include "platform/city/road_network.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "platform/city/road_segment.h"
#include "platform/core/game_object.h"

namespace hh {

namespace {

// Where on a..b the point p lies nearest, as t in 0..1, on the ground.
float Along(Vector3 a, Vector3 b, Vector3 p) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float length2 = dx * dx + dz * dz;
  // Two points at the same ground position would divide by zero; the first point serves for both.
  if (length2 < math::kZeroSqr) return 0;
  return std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length2, 0.0f, 1.0f);
}

}  // namespace

namespace {

// The child order of a segment's transform is its driving order, which decides the direction of a
// one-way road.
std::vector<RoadNetwork::Line> LinesOf(const std::vector<RoadSegment*>& segments) {
  std::vector<RoadNetwork::Line> lines;
  for (const RoadSegment* segment : segments) {
    if (!segment) continue;
    RoadNetwork::Line& line = lines.emplace_back();
    line.oneway = segment->oneway;
    for (const Transform* node : segment->transform().children()) line.points.push_back(node->position());
  }
  return lines;
}

}  // namespace

RoadNetwork::RoadNetwork(const std::vector<RoadSegment*>& segments) : RoadNetwork(LinesOf(segments)) {}

RoadNetwork::RoadNetwork(const std::vector<Line>& lines) {
  std::vector<int> ends;
  for (const Line& line : lines) {
    int previous = -1;
    for (size_t i = 0; i < line.points.size(); ++i) {
      const int node = NodeAt(line.points[i]);
      // Neighbouring points merged into one node give no edge, so no edge starts and ends at the
      // same node.
      if (previous >= 0 && previous != node) edges_.push_back({previous, node, line.oneway});
      if (i == 0 || i + 1 == line.points.size()) ends.push_back(node);
      previous = node;
    }
  }
  JoinEndsToSides(ends);
  // Built after the splits, since JoinEndsToSides replaces edges and a list made earlier would
  // miss the junctions.
  next_.assign(nodes_.size(), {});
  for (const Edge& e : edges_) {
    const float length = Vector3::GroundDistance(nodes_[size_t(e.a)], nodes_[size_t(e.b)]);
    next_[size_t(e.a)].push_back({e.b, length});
    if (!e.oneway) next_[size_t(e.b)].push_back({e.a, length});
  }
}

// The first node in range wins and keeps its position, so the result depends on the order of the
// points: with x at 0, 1.5 and 3, the second joins the first, but the third is 3 away from it and
// becomes a node of its own.
int RoadNetwork::NodeAt(Vector3 p) {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (Vector3::GroundDistance(nodes_[i], p) <= kJoinDistance) return int(i);
  nodes_.push_back(p);
  return int(nodes_.size() - 1);
}

// A road that ends on the side of another (a T junction) joins it there: that edge is split at the
// junction.
void RoadNetwork::JoinEndsToSides(const std::vector<int>& ends) {
  for (int end : ends) {
    const Vector3 p = nodes_[size_t(end)];
    for (size_t e = 0; e < edges_.size(); ++e) {
      // A copy, because the push_back below may move the vector's storage.
      const Edge edge = edges_[e];
      if (edge.a == end || edge.b == end) continue;
      const Vector3 a = nodes_[size_t(edge.a)], b = nodes_[size_t(edge.b)];
      const float t = Along(a, b, p);
      if (t <= 0 || t >= 1 || Vector3::GroundDistance(Vector3::LerpUnclamped(a, b, t), p) > kJoinDistance)
        continue;
      // With an edge from (0, 0) to (10, 0) and an end at (4, 1), t is 0.4 and the distance 1, so
      // the edge becomes two that meet at the end's own position. Both halves touch the end, so
      // the loop skips them when it gets to the new one.
      edges_[e] = {edge.a, end, edge.oneway};
      edges_.push_back({end, edge.b, edge.oneway});
    }
  }
}

// On a tie the earlier edge wins. Without edges the spot keeps edge -1, so Shortest checks for
// that before it indexes.
RoadNetwork::Spot RoadNetwork::Nearest(Vector3 p) const {
  Spot best;
  best.offRoad = std::numeric_limits<float>::max();
  for (size_t e = 0; e < edges_.size(); ++e) {
    const Vector3 a = nodes_[size_t(edges_[e].a)], b = nodes_[size_t(edges_[e].b)];
    const float t = Along(a, b, p);
    const Vector3 at = Vector3::LerpUnclamped(a, b, t);
    const float d = Vector3::GroundDistance(at, p);
    if (d < best.offRoad) best = {int(e), t, at, d};
  }
  return best;
}

RoadNetwork::Way RoadNetwork::Shortest(Vector3 from, Vector3 to) const {
  return Shortest(from, to, Vector3::zero());
}

RoadNetwork::Way RoadNetwork::Shortest(Vector3 from, Vector3 to, Vector3 heading) const {
  Way straight{Vector3::GroundDistance(from, to), {from, to}};
  if (edges_.empty()) return straight;
  const Spot start = Nearest(from), goal = Nearest(to);
  const Edge& se = edges_[size_t(start.edge)];
  const Edge& ge = edges_[size_t(goal.edge)];
  const float seLength = Vector3::GroundDistance(nodes_[size_t(se.a)], nodes_[size_t(se.b)]);
  const float geLength = Vector3::GroundDistance(nodes_[size_t(ge.a)], nodes_[size_t(ge.b)]);
  // Which way along the start edge the heading points: +1 towards b, -1 towards a, 0 either.
  const Vector3 ab = nodes_[size_t(se.b)] - nodes_[size_t(se.a)];
  const float facing = heading.x * ab.x + heading.z * ab.z;
  // A zero heading leaves both directions open; one exactly across the edge counts as towards b.
  const int along = heading == Vector3::zero() ? 0 : (facing >= 0 ? 1 : -1);

  // Both on one edge, the goal ahead (or either way on a two-way road): along it.
  Way best;
  best.length = std::numeric_limits<float>::max();
  const bool ahead = goal.t >= start.t;
  // A one-way edge needs the goal further along than the start; on a two-way edge the goal must
  // lie on the side the driver faces, if a heading is given.
  if (start.edge == goal.edge && (se.oneway ? ahead : along == 0 || ahead == (along > 0))) {
    best.length = start.offRoad + Vector3::GroundDistance(start.at, goal.at) + goal.offRoad;
    best.points = {from, start.at, goal.at, to};
  }

  // Dijkstra from the nodes the start spot reaches to those the goal spot is reached from.
  const size_t n = nodes_.size();
  std::vector<float> cost(n, std::numeric_limits<float>::max());
  std::vector<int> previous(n, -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  auto seed = [&](int node, float c) {
    if (c < cost[size_t(node)]) {
      cost[size_t(node)] = c;
      open.push({c, node});
    }
  };
  // Setting off one way, the start edge is not driven back along.
  auto turnsBack = [&](int node, int next) {
    return (along > 0 && node == se.b && next == se.a) || (along < 0 && node == se.a && next == se.b);
  };
  // The first cost includes the stretch to the road and the rest of the edge: on an edge of length
  // 100 with t at 0.25, b costs 75 and a 25, plus offRoad. A one-way edge is left at b whatever
  // the heading.
  if (along >= 0 || se.oneway) seed(se.b, start.offRoad + (1 - start.t) * seLength);
  if (!se.oneway && along <= 0) seed(se.a, start.offRoad + start.t * seLength);
  while (!open.empty()) {
    const auto [c, node] = open.top();
    open.pop();
    // The queue cannot lower a cost in place, so a cheaper route is pushed again and the outdated
    // entry is skipped here.
    if (c > cost[size_t(node)]) continue;
    for (const auto& [to2, length] : next_[size_t(node)]) {
      if (turnsBack(node, to2)) continue;
      if (c + length < cost[size_t(to2)]) {
        cost[size_t(to2)] = c + length;
        previous[size_t(to2)] = node;
        open.push({c + length, to2});
      }
    }
  }
  int last = -1;
  // Starting from the direct length means a way through nodes is taken only when it is strictly
  // shorter. An unreached node still costs the largest float and can never win.
  float total = best.length;
  auto arrive = [&](int node, float rest) {
    if (cost[size_t(node)] + rest + goal.offRoad < total) {
      total = cost[size_t(node)] + rest + goal.offRoad;
      last = node;
    }
  };
  // A goal behind on the start edge is not reached from the node ahead: that would be turning round.
  const bool behind = start.edge == goal.edge && along != 0 && ahead != (along > 0);
  if (!(behind && along < 0)) arrive(ge.a, goal.t * geLength);
  if (!ge.oneway && !(behind && along > 0)) arrive(ge.b, (1 - goal.t) * geLength);
  // No node gave a better way: either the drive along the shared edge stands, or the goal cannot
  // be reached by road and the straight line is returned.
  if (last < 0) return best.points.empty() ? straight : best;

  Way way;
  way.length = total;
  // The previous links run from the goal side back to a seeded node, whose link is -1. The start
  // points are therefore added last and the list reversed before the goal points follow.
  for (int node = last; node >= 0; node = previous[size_t(node)]) way.points.push_back(nodes_[size_t(node)]);
  way.points.push_back(start.at);
  way.points.push_back(from);
  std::reverse(way.points.begin(), way.points.end());
  way.points.push_back(goal.at);
  way.points.push_back(to);
  return way;
}

}  // namespace hh
