#pragma once
// The lane table the road segments of a scene share: entry 2i is side 0 of segment i, 2i+1 its side 1.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hh {

class RoadSegment;

struct WpData {
  std::vector<bool> tsActive;
  std::vector<Vector3> tf01;  // the lane's first node
  std::vector<Ref<RoadSegment>> tsParent;
  std::vector<bool> tsOneway;
  std::vector<bool> tsOnewayDoubleLine;
  std::vector<int> tsSide;

  size_t size() const { return tsActive.size(); }
  // Every entry inactive, zero or empty.
  void Reset(size_t lanes);
  // Calls visit(entry) for every active entry whose first node lies within `radius` of `at` across the
  // ground (and perhaps a few more a little farther), so a lane end finds its neighbours without a
  // scan of the whole table. The index behind it is built at the first query after Reset; fill the
  // arrays before asking.
  template <class Visit>
  void ForEachStartNear(Vector3 at, float radius, Visit&& visit);

 private:
  static constexpr float kCell = 10;  // metres; a few lane widths, the reach of a lane link
  static int64_t CellKey(int64_t cx, int64_t cz) { return (cx << 32) ^ (cz & 0xffffffff); }
  static int64_t CellOf(float v) { return int64_t(std::floor(v / kCell)); }
  void BuildIndex();

  std::vector<std::pair<int64_t, int>> starts_;  // (cell, entry), sorted by cell
  bool indexed_ = false;
};

template <class Visit>
void WpData::ForEachStartNear(Vector3 at, float radius, Visit&& visit) {
  if (!indexed_) BuildIndex();
  const int64_t x0 = CellOf(at.x - radius), x1 = CellOf(at.x + radius);
  const int64_t z0 = CellOf(at.z - radius), z1 = CellOf(at.z + radius);
  for (int64_t cx = x0; cx <= x1; ++cx)
    for (int64_t cz = z0; cz <= z1; ++cz) {
      const int64_t key = CellKey(cx, cz);
      auto it = std::lower_bound(starts_.begin(), starts_.end(), std::pair<int64_t, int>{key, -1});
      for (; it != starts_.end() && it->first == key; ++it) visit(size_t(it->second));
    }
}

}  // namespace hh
