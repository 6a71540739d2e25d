/*
 * Sizes the lane table and builds its start index, a sorted list that ForEachStartNear searches by
 * cell.
 */
#include "platform/city/wp_data.h"

namespace hh {

void WpData::Reset(size_t lanes) {
  tsActive.assign(lanes, false);
  tf01.assign(lanes, Vector3::zero());
  tsParent.assign(lanes, Ref<RoadSegment>());
  tsOneway.assign(lanes, false);
  tsOnewayDoubleLine.assign(lanes, false);
  tsSide.assign(lanes, 0);
  starts_.clear();
  indexed_ = false;
}

void WpData::BuildIndex() {
  starts_.clear();
  starts_.reserve(size());
  for (size_t j = 0; j < size(); ++j)
    if (tsActive[j]) starts_.emplace_back(CellKey(CellOf(tf01[j].x), CellOf(tf01[j].z)), int(j));
  // Pairs sort by cell, then entry, so a cell's entries lie together in ascending order.
  std::sort(starts_.begin(), starts_.end());
  indexed_ = true;
}

}  // namespace hh
