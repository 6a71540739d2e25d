#include "content/mission/road_network.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <queue>

#include "content/mission/mission_terrain.h"
#include "platform/core/world.h"

namespace hh::content {

namespace L = mission_layout;

namespace {

constexpr float kSampleSpacing = 4;  // metres between centre points
constexpr float kPavedRadius = 45;   // corner radius a paved road is rounded with
constexpr float kTrackRadius = 24;
constexpr float kPavedGrade = 0.08f;  // steepest rise per metre
constexpr float kTrackGrade = 0.11f;
constexpr float kSmoothWindow = 40;     // metres each side the hills are averaged over
constexpr float kNodeRadius = 14;       // a junction sits at the ground's mean height round it
constexpr float kBridgeReach = 10;      // beyond the river's banks, each side
constexpr float kDeckClearance = 3.5f;  // deck above the water
constexpr float kGradeShare = 0.8f;
constexpr float kJunctionLevel = 12;  // metres of a road at a junction kept at the junction's height    // of
                                      // its steepest grade a road may need just to join its nodes

Vector2 Flat(Vector3 v) {
  return {v.x, v.z};
}

Vector2 Normalised(Vector2 v) {
  const float m = v.magnitude();
  return m > 1e-6f ? v / m : Vector2{0, 1};
}

float Cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

// Points every kSampleSpacing metres or less from a to b, a excluded.
void AddStraight(std::vector<Vector2>& out, Vector2 a, Vector2 b) {
  const float length = Vector2::Distance(a, b);
  const int steps = std::max(1, int(std::ceil(length / kSampleSpacing)));
  for (int i = 1; i <= steps; ++i) out.push_back(Vector2::Lerp(a, b, float(i) / float(steps)));
}

// The arc of radius r round centre from angle a0 turning by sweep radians, a0's point excluded.
void AddArc(std::vector<Vector2>& out, Vector2 centre, float r, float a0, float sweep) {
  const int steps = std::max(1, int(std::ceil(std::fabs(sweep) * r / kSampleSpacing)));
  for (int i = 1; i <= steps; ++i) {
    const float a = a0 + sweep * float(i) / float(steps);
    out.push_back(centre + Vector2{std::cos(a), std::sin(a)} * r);
  }
}

float MeanGround(Vector2 at, float (*base)(float, float)) {
  float sum = 0;
  int n = 0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz, ++n) sum += base(at.x + dx * kNodeRadius, at.y + dz * kNodeRadius);
  return sum / float(n);
}

// Keeps every rise within grade between neighbours, moving only the samples that are not fixed.
void LimitGrade(std::vector<float>& h, const std::vector<float>& along, const std::vector<bool>& fixed,
                float grade) {
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t i = 1; i < h.size(); ++i) {
      if (fixed[i]) continue;
      const float step = grade * (along[i] - along[i - 1]);
      h[i] = std::clamp(h[i], h[i - 1] - step, h[i - 1] + step);
    }
    for (size_t i = h.size() - 1; i-- > 0;) {
      if (fixed[i]) continue;
      const float step = grade * (along[i + 1] - along[i]);
      h[i] = std::clamp(h[i], h[i + 1] - step, h[i + 1] + step);
    }
  }
}

struct NetworkCache {
  std::unique_ptr<RoadNetwork> network;
};

}  // namespace

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b, float* t) {
  const Vector2 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  float u = len2 > 0 ? Vector2::Dot(p - a, ab) / len2 : 0;
  u = std::clamp(u, 0.0f, 1.0f);
  if (t) *t = u;
  return Vector2::Distance(p, a + ab * u);
}

Vector2 ArrivalDirection(const NetworkRoad& road) {
  const size_t n = road.centre.size();
  if (n < 2) return {0, 1};
  // Over the last few metres, so the direction is the road's and not a rounding step's.
  size_t back = n - 2;
  while (back > 0 && road.along[n - 1] - road.along[back] < 8) --back;
  return Normalised(Flat(road.centre[n - 1]) - Flat(road.centre[back]));
}

Vector3 NetworkRoad::PointAt(float metres) const {
  if (centre.empty()) return {};
  if (metres <= 0) return centre.front();
  if (metres >= length()) return centre.back();
  const auto it = std::upper_bound(along.begin(), along.end(), metres);
  const size_t i = size_t(it - along.begin());
  const float span = along[i] - along[i - 1];
  return Vector3::Lerp(centre[i - 1], centre[i], span > 0 ? (metres - along[i - 1]) / span : 0);
}

RoadNetwork::RoadNetwork(float (*baseHeight)(float x, float z)) {
  const auto nodeAt = [this](Vector2 p) {
    for (size_t i = 0; i < nodes_.size(); ++i)
      if (Vector2::Distance(nodes_[i].at, p) < 1) return int(i);
    nodes_.push_back({p, 0, {}, nullptr});
    return int(nodes_.size() - 1);
  };
  for (const L::RoadDef& def : L::Roads()) {
    NetworkRoad road;
    road.def = &def;
    road.from = nodeAt(def.points.front());
    road.to = nodeAt(def.points.back());
    road.width = def.surface == L::Surface::Paved ? L::kPavedWidth : L::kTrackWidth;
    roads_.push_back(std::move(road));
  }
  for (const L::PlaceDef& place : L::Places()) {
    const int node = NodeAt(place.mouth);
    if (node >= 0) nodes_[size_t(node)].place = &place;
  }
  for (size_t i = 0; i < roads_.size(); ++i) {
    NetworkRoad& road = roads_[i];
    nodes_[size_t(road.from)].roads.push_back(int(i));
    nodes_[size_t(road.to)].roads.push_back(int(i));
    road.carriesTraffic = road.def->surface == L::Surface::Paved && !nodes_[size_t(road.from)].place &&
                          !nodes_[size_t(road.to)].place;
  }
  for (NetworkNode& node : nodes_) node.height = MeanGround(node.at, baseHeight);
  for (NetworkRoad& road : roads_) SampleRoad(road);
  SettleNodes();
  for (NetworkRoad& road : roads_) SetHeights(road, baseHeight);
  FindBridges();
}

const RoadNetwork& RoadNetwork::Of(World& world) {
  NetworkCache& cache = world.Statics<NetworkCache>();
  if (!cache.network) cache.network = std::make_unique<RoadNetwork>(&MissionBaseHeight);
  return *cache.network;
}

// Nodes joined by a road rise or fall no more than its grade allows over its length, with room to spare
// for the hills between: where the ground says more, both ends give way by half.
void RoadNetwork::SettleNodes() {
  for (int pass = 0; pass < 200; ++pass) {
    bool moved = false;
    for (const NetworkRoad& road : roads_) {
      const float grade = road.def->surface == L::Surface::Paved ? kPavedGrade : kTrackGrade;
      float& a = nodes_[size_t(road.from)].height;
      float& b = nodes_[size_t(road.to)].height;
      const float sloped = std::max(road.length() - 2 * kJunctionLevel, road.length() * 0.3f);
      const float excess = std::fabs(a - b) - kGradeShare * grade * sloped;
      if (excess <= 0.01f) continue;
      const float step = (a > b ? 0.5f : -0.5f) * excess;
      a -= step;
      b += step;
      moved = true;
    }
    if (!moved) return;
  }
}

// Straight runs between the points, each inner corner rounded with an arc.
void RoadNetwork::SampleRoad(NetworkRoad& road) const {
  const std::span<const Vector2> p = road.def->points;
  const float radius = road.def->surface == L::Surface::Paved ? kPavedRadius : kTrackRadius;
  std::vector<Vector2> line{p.front()};
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    const Vector2 in = Normalised(p[i] - p[i - 1]), out = Normalised(p[i + 1] - p[i]);
    const float turn = std::acos(std::clamp(Vector2::Dot(in, out), -1.0f, 1.0f));
    if (turn < 0.02f) {
      AddStraight(line, line.back(), p[i]);
      continue;
    }
    const float room = 0.45f * std::min(Vector2::Distance(p[i], p[i - 1]), Vector2::Distance(p[i + 1], p[i]));
    const float tangent = std::min(radius * std::tan(turn * 0.5f), room);
    const float r = tangent / std::tan(turn * 0.5f);
    const Vector2 start = p[i] - in * tangent;
    const float side = Cross(in, out) > 0 ? 1.0f : -1.0f;  // +1 turns anticlockwise seen from above
    const Vector2 centre = start + Vector2{-in.y, in.x} * (r * side);
    AddStraight(line, line.back(), start);
    const Vector2 from = start - centre;
    AddArc(line, centre, r, std::atan2(from.y, from.x), side * turn);
  }
  AddStraight(line, line.back(), p.back());
  road.centre.clear();
  road.along.clear();
  float metres = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (i > 0) metres += Vector2::Distance(line[i], line[i - 1]);
    road.centre.push_back({line[i].x, 0, line[i].y});
    road.along.push_back(metres);
  }
}

// The hills under the road averaged along it, its ends on their nodes, its grade limited.
void RoadNetwork::SetHeights(NetworkRoad& road, float (*base)(float, float)) const {
  const size_t n = road.centre.size();
  std::vector<float> raw(n), h(n);
  for (size_t i = 0; i < n; ++i) raw[i] = base(road.centre[i].x, road.centre[i].z);
  size_t lo = 0, hi = 0;
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    while (hi < n && road.along[hi] <= road.along[i] + kSmoothWindow) sum += raw[hi++];
    while (road.along[lo] < road.along[i] - kSmoothWindow) sum -= raw[lo++];
    h[i] = float(sum / double(hi - lo));
  }
  // Near its ends the road eases onto the node heights.
  const float start = nodes_[size_t(road.from)].height, end = nodes_[size_t(road.to)].height;
  const float total = road.length();
  for (size_t i = 0; i < n; ++i) {
    const float a = road.along[i];
    const float toStart = std::clamp(1 - a / std::min(60.0f, total * 0.5f), 0.0f, 1.0f);
    const float toEnd = std::clamp(1 - (total - a) / std::min(60.0f, total * 0.5f), 0.0f, 1.0f);
    h[i] = math::Lerp(h[i], start, toStart);
    h[i] = math::Lerp(h[i], end, toEnd);
  }
  std::vector<bool> fixed = PinnedEnds(road);
  for (size_t i = 0; i < n; ++i)
    if (fixed[i]) h[i] = road.along[i] < total * 0.5f ? start : end;
  LimitGrade(h, road.along, fixed, road.def->surface == L::Surface::Paved ? kPavedGrade : kTrackGrade);
  for (size_t i = 0; i < n; ++i) road.centre[i].y = h[i];
}

// The ends stay on their nodes; where roads meet they run level over the junction's flat ground.
std::vector<bool> RoadNetwork::PinnedEnds(const NetworkRoad& road) const {
  const size_t n = road.centre.size();
  std::vector<bool> pinned(n, false);
  pinned.front() = pinned.back() = true;
  const bool atStart = nodes_[size_t(road.from)].roads.size() >= 2,
             atEnd = nodes_[size_t(road.to)].roads.size() >= 2;
  for (size_t i = 0; i < n; ++i) {
    if (atStart && road.along[i] <= kJunctionLevel) pinned[i] = true;
    if (atEnd && road.length() - road.along[i] <= kJunctionLevel) pinned[i] = true;
  }
  return pinned;
}

// A paved road whose centre comes within the river's reach crosses it on a deck held above the water;
// the approaches keep their grade.
void RoadNetwork::FindBridges() {
  const L::RiverDef& river = L::River();
  const float reach = river.width * 0.5f + kBridgeReach;
  for (size_t r = 0; r < roads_.size(); ++r) {
    NetworkRoad& road = roads_[r];
    const size_t n = road.centre.size();
    std::vector<bool> over(n, false);
    for (size_t i = 0; i < n; ++i)
      for (size_t k = 0; k + 1 < river.points.size(); ++k)
        if (SegmentDistance(Flat(road.centre[i]), river.points[k], river.points[k + 1]) < reach)
          over[i] = true;
    size_t i = 0;
    while (i < n) {
      if (!over[i]) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j + 1 < n && over[j + 1]) ++j;
      const size_t a = i > 0 ? i - 1 : i, b = j + 1 < n ? j + 1 : j;
      // The deck runs straight from bank to bank, never lower than the clearance over the water.
      std::vector<float> h(n);
      std::vector<bool> fixed = PinnedEnds(road);
      for (size_t k = 0; k < n; ++k) h[k] = road.centre[k].y;
      const float span = road.along[b] - road.along[a];
      for (size_t k = a; k <= b; ++k) {
        const float t = span > 0 ? (road.along[k] - road.along[a]) / span : 0;
        h[k] = std::max(math::Lerp(road.centre[a].y, road.centre[b].y, t), L::kWaterLevel + kDeckClearance);
        fixed[k] = true;
      }
      LimitGrade(h, road.along, fixed, kPavedGrade);
      for (size_t k = 0; k < n; ++k) road.centre[k].y = h[k];
      bridges_.push_back({int(r), road.along[a], road.along[b], road.centre[a], road.centre[b]});
      i = j + 1;
    }
  }
}

int RoadNetwork::NodeAt(Vector2 at) const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (Vector2::Distance(nodes_[i].at, at) < 1) return int(i);
  return -1;
}

int RoadNetwork::NodeOfPlace(const char* name) const {
  const L::PlaceDef* place = L::FindPlace(name);
  return place ? NodeAt(place->mouth) : -1;
}

std::vector<Vector3> RoadNetwork::Path(int from, int to, float* length) const {
  const int n = int(nodes_.size());
  if (length) *length = 0;
  if (from < 0 || to < 0 || from >= n || to >= n) return {};
  std::vector<float> best(size_t(n), std::numeric_limits<float>::infinity());
  std::vector<int> via(size_t(n), -1);  // road taken into the node
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  best[size_t(from)] = 0;
  open.push({0, from});
  while (!open.empty()) {
    const auto [d, node] = open.top();
    open.pop();
    if (d > best[size_t(node)] || node == to) continue;
    for (int r : nodes_[size_t(node)].roads) {
      const NetworkRoad& road = roads_[size_t(r)];
      const int next = road.from == node ? road.to : road.from;
      const float nd = d + road.length();
      if (nd < best[size_t(next)]) {
        best[size_t(next)] = nd;
        via[size_t(next)] = r;
        open.push({nd, next});
      }
    }
  }
  if (from != to && via[size_t(to)] < 0) return {};
  std::vector<int> chain;  // roads from the end back to the start
  for (int node = to; node != from;) {
    const NetworkRoad& road = roads_[size_t(via[size_t(node)])];
    chain.push_back(via[size_t(node)]);
    node = road.from == node ? road.to : road.from;
  }
  std::vector<Vector3> out;
  int at = from;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const NetworkRoad& road = roads_[size_t(*it)];
    const bool forward = road.from == at;
    const size_t count = road.centre.size();
    for (size_t k = out.empty() ? 0 : 1; k < count; ++k)
      out.push_back(road.centre[forward ? k : count - 1 - k]);
    at = forward ? road.to : road.from;
  }
  if (length) *length = best[size_t(to)];
  return out;
}

PlaceFrame FrameOf(const RoadNetwork& network, const L::PlaceDef& place) {
  PlaceFrame frame;
  frame.place = &place;
  frame.size = place.size;
  frame.mouth = {place.mouth.x, 0, place.mouth.y};
  const int node = network.NodeAt(place.mouth);
  if (node < 0) return frame;
  const NetworkNode& n = network.nodes()[size_t(node)];
  frame.mouth.y = n.height;
  if (n.roads.empty()) return frame;
  const NetworkRoad& road = network.roads()[size_t(n.roads.front())];
  Vector2 dir = ArrivalDirection(road);
  if (road.from == node) {  // the road leaves the place: it arrives the other way round
    dir = Normalised(Flat(road.centre[0]) - Flat(road.centre[std::min<size_t>(2, road.centre.size() - 1)]));
  }
  frame.rotation = Quaternion::LookRotation({dir.x, 0, dir.y});
  return frame;
}

PlaceFrame FrameOf(const RoadNetwork& network, const char* name) {
  const L::PlaceDef* place = L::FindPlace(name);
  return place ? FrameOf(network, *place) : PlaceFrame{};
}

float RoadNetwork::DistanceToRoad(Vector2 at, int* which) const {
  float best = std::numeric_limits<float>::infinity();
  for (size_t r = 0; r < roads_.size(); ++r) {
    const std::vector<Vector3>& c = roads_[r].centre;
    for (size_t i = 0; i + 1 < c.size(); ++i) {
      const float d = SegmentDistance(at, Flat(c[i]), Flat(c[i + 1]));
      if (d < best) {
        best = d;
        if (which) *which = int(r);
      }
    }
  }
  return best;
}

}  // namespace hh::content
