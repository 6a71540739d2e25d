#pragma once
// A patch of ground a machine works with its tool: a strip of gravel to level with a grader's blade,
// a field to work with a tractor's implement. The patch is a grid of cells on its object's ground
// plane (centred on the object, across its local X, along its local Z); a cell is worked once the
// tool's edge has passed over it held down at the ground. Each quarter of `doneShare` of the cells
// worked counts once on the job's counter, so the fourth quarter moves the mission on as a fourth log
// does. The drawn surface (optional) has one quad of four vertices per cell, cells in rows along Z;
// a worked cell's quad takes `workedColor` (or the stripe's) and lies flat at `workedHeight`.
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh {

class WorkSpot : public Behaviour {
  HH_CLASS(WorkSpot, Behaviour)

 public:
  static constexpr int kQuarters = LogAttechmentNextMisInfo::kFullLoad;

  Ref<Transform> tool;  // middle of the tool's working edge; the edge runs along its local X
  float toolWidth = 3;  // metres of edge
  Vector2 size{6, 50};  // across (x) and along (z)
  int cellsAcross = 12;
  int cellsAlong = 50;
  float lowBy = 0.15f;  // the edge is down within this height above the ground plane, or lower
  float doneShare = 0.9f;
  Ref<MeshFilter> surface;
  Color workedColor{0.45f, 0.4f, 0.33f, 1};
  Color workedStripe{0, 0, 0, 0};  // every second column of cells in it, when its alpha is above 0
  float workedHeight = 0.03f;      // local height of a worked cell's quad
  Ref<LogAttechmentNextMisInfo> counter;

  void Awake() override;
  void FixedUpdate() override;

  // Whether the tool is down with some of its edge over the patch now.
  bool Working() const;
  int cellCount() const { return cellsAcross * cellsAlong; }
  int workedCells() const { return worked_; }
  bool IsWorked(int across, int along) const;
  // Share of the cells worked, 0..1; the job is done at doneShare.
  float progress() const { return cellCount() > 0 ? float(worked_) / float(cellCount()) : 0; }
  bool finished() const { return counted_ >= kQuarters; }

 private:
  int WorkAt(Vector3 local);  // the cell under a point of the ground plane; 1 when newly worked
  void Prepare();
  void Draw(int cell);
  void CountQuarters();

  std::vector<uint8_t> cells_;  // 1 = worked
  int worked_ = 0;
  int counted_ = 0;  // quarters counted on the counter
};

}  // namespace hh
