#pragma once
// The lane table the road segments of a scene share: entry 2i is side 0 of segment i, 2i+1 its side 1.
#include <cstddef>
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
  void Reset(size_t lanes) {
    tsActive.assign(lanes, false);
    tf01.assign(lanes, Vector3::zero());
    tsParent.assign(lanes, Ref<RoadSegment>());
    tsOneway.assign(lanes, false);
    tsOnewayDoubleLine.assign(lanes, false);
    tsSide.assign(lanes, 0);
  }
};

}  // namespace hh
