#include "app/autopilot_turns.h"

#include <algorithm>
#include <cmath>

namespace hh::app {

namespace {

constexpr float kTwoPi = 2 * math::kPi;

struct Flat {
  float x = 0, z = 0;
};
Flat operator+(Flat a, Flat b) {
  return {a.x + b.x, a.z + b.z};
}
Flat operator-(Flat a, Flat b) {
  return {a.x - b.x, a.z - b.z};
}
Flat operator*(Flat a, float s) {
  return {a.x * s, a.z * s};
}
float Length(Flat a) {
  return std::hypot(a.x, a.z);
}
// To the right of a direction (the engine is left-handed: +X is right of +Z).
Flat RightOf(Flat d) {
  return {d.z, -d.x};
}
float Yaw(Flat d) {
  return std::atan2(d.x, d.z);
}
// Turned by `yaw` radians to the right.
Flat Turned(Flat v, float yaw) {
  const float c = std::cos(yaw), s = std::sin(yaw);
  return {v.x * c + v.z * s, -v.x * s + v.z * c};
}
float Positive(float a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}
// How far a turn to the right (side +1) or left (-1) sweeps from one heading to another.
float Sweep(Flat from, Flat to, int side) {
  return Positive(float(side) * (Yaw(to) - Yaw(from)));
}

struct Word {
  int first, second;  // +1 right, -1 left
};

struct Solved {
  bool ok = false;
  Flat c1, c2, q1, q2, t;
  float a1 = 0, a2 = 0, straight = 0;
};

// The tangent from the first turn's circle to the second's with the travel direction consistent on
// both (see the word's sides); centres sit `radius` to the side of the direction of travel.
Solved Solve(Flat p0, Flat h0, Flat p1, Flat h1, float radius, Word w) {
  Solved s;
  s.c1 = p0 + RightOf(h0) * (radius * float(w.first));
  s.c2 = p1 + RightOf(h1) * (radius * float(w.second));
  const Flat between = s.c2 - s.c1;
  const float d = Length(between);
  if (w.first == w.second) {
    // One circle for both turns: a single arc.
    s.t = d < 1e-4f ? h1 : between * (1 / d);
    s.straight = d;
  } else {
    const float k = float(w.second - w.first) * radius;
    if (d < 2 * radius) return s;
    s.straight = std::sqrt(d * d - k * k);
    // between = straight * t + k * RightOf(t), solved for t.
    const Flat r = RightOf(between);
    s.t = (between * s.straight - r * k) * (1 / (d * d));
  }
  s.q1 = s.c1 - RightOf(s.t) * (radius * float(w.first));
  s.q2 = s.c2 - RightOf(s.t) * (radius * float(w.second));
  s.a1 = Sweep(h0, s.t, w.first);
  s.a2 = Sweep(s.t, h1, w.second);
  s.ok = true;
  return s;
}

void AddArc(std::vector<Flat>& out, Flat centre, Flat start, float sweep, int side, float radius,
            float step) {
  if (sweep * radius < 1e-3f) return;
  const int n = std::max(1, int(std::ceil(sweep * radius / step)));
  for (int i = 1; i <= n; ++i)
    out.push_back(centre + Turned(start - centre, float(side) * sweep * float(i) / float(n)));
}

}  // namespace

std::vector<TurnWay> TurnWays(Pose from, Pose to, float radius, float step) {
  const Flat p0{from.at.x, from.at.z}, p1{to.at.x, to.at.z};
  const Flat h0{from.heading.x, from.heading.z}, h1{to.heading.x, to.heading.z};
  std::vector<TurnWay> ways;
  for (Word w : {Word{-1, -1}, Word{1, 1}, Word{-1, 1}, Word{1, -1}}) {
    const Solved s = Solve(p0, h0, p1, h1, radius, w);
    if (!s.ok) continue;
    std::vector<Flat> flat{p0};
    AddArc(flat, s.c1, p0, s.a1, w.first, radius, step);
    const int n = int(std::ceil(s.straight / step));
    for (int i = 1; i <= n; ++i) flat.push_back(s.q1 + (s.q2 - s.q1) * (float(i) / float(n)));
    AddArc(flat, s.c2, s.q2, s.a2, w.second, radius, step);
    TurnWay way;
    way.length = radius * (s.a1 + s.a2) + s.straight;
    const float total = std::max(1e-3f, Length(p1 - p0));
    for (const Flat& f : flat) {
      const float share = std::clamp(Length(f - p0) / total, 0.0f, 1.0f);
      way.points.push_back({f.x, math::Lerp(from.at.y, to.at.y, share), f.z});
    }
    ways.push_back(std::move(way));
  }
  std::sort(ways.begin(), ways.end(), [](const TurnWay& a, const TurnWay& b) { return a.length < b.length; });
  return ways;
}

}  // namespace hh::app
