/*
 * Turns the tool's path over a patch into worked cells. Each physics step samples the tool's edge
 * in the patch's local space, and a sample that is low enough marks its cell and repaints that
 * cell's quad. Newly marked cells then advance the quarter count, which drives both the mission
 * counter and finished().
 */
#include "driving/work_spot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace hh {

HH_BIND(WorkSpot) {
  b.field("tool", &WorkSpot::tool);
  b.field("toolWidth", &WorkSpot::toolWidth);
  b.field("size", &WorkSpot::size);
  b.field("cellsAcross", &WorkSpot::cellsAcross);
  b.field("cellsAlong", &WorkSpot::cellsAlong);
  b.field("lowBy", &WorkSpot::lowBy);
  b.field("doneShare", &WorkSpot::doneShare);
  b.field("surface", &WorkSpot::surface);
  b.field("workedColor", &WorkSpot::workedColor);
  b.field("workedStripe", &WorkSpot::workedStripe);
  b.field("workedHeight", &WorkSpot::workedHeight);
  b.field("counter", &WorkSpot::counter);
  b.readonly("workedCells", [](const WorkSpot& w) { return w.workedCells(); });
  b.readonly("progress", [](const WorkSpot& w) { return w.progress(); });
  b.readonly("finished", [](const WorkSpot& w) { return w.finished(); });
  b.readonly("working", [](const WorkSpot& w) { return w.Working(); });
}

void WorkSpot::Awake() {
  Prepare();
}

// Called before the grid is written, so the cell counts are at least 1 and cells_ matches them. An
// unchanged total returns early and keeps the work done so far.
void WorkSpot::Prepare() {
  cellsAcross = std::max(1, cellsAcross);
  cellsAlong = std::max(1, cellsAlong);
  if (int(cells_.size()) == cellCount()) return;
  cells_.assign(size_t(cellCount()), 0);
  worked_ = 0;
}

bool WorkSpot::IsWorked(int across, int along) const {
  if (across < 0 || along < 0 || across >= cellsAcross || along >= cellsAlong) return false;
  const size_t i = size_t(along * cellsAcross + across);
  return i < cells_.size() && cells_[i] != 0;
}

int WorkSpot::WorkAt(Vector3 local) {
  Prepare();
  const float u = local.x / size.x + 0.5f, v = local.z / size.y + 0.5f;
  // Written as a negated test so that NaN is rejected too. The upper bound is exclusive because u
  // or v of 1 would index one column or row too far.
  if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return 0;
  // Row-major index: with a 6 x 50 patch of 12 x 50 cells, the centre gives u = v = 0.5, so 25 *
  // 12 + 6 = 306.
  const int cell = int(v * float(cellsAlong)) * cellsAcross + int(u * float(cellsAcross));
  if (cells_[size_t(cell)]) return 0;
  cells_[size_t(cell)] = 1;
  ++worked_;
  Draw(cell);
  return 1;
}

bool WorkSpot::Working() const {
  const Transform* edge = tool.get();
  if (!edge) return false;
  const Transform& ground = transform();
  const float half = toolWidth * 0.5f;
  // Only the two ends and the middle are tested, and no cell is marked.
  for (float side : {-half, 0.0f, half}) {
    const Vector3 p = ground.InverseTransformPoint(edge->TransformPoint({side, 0, 0}));
    if (p.y <= lowBy && std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.z) <= size.y * 0.5f) return true;
  }
  return false;
}

// The edge is sampled at half a cell so no cell it crosses is skipped; the machine moves well under a
// cell in a physics step, so the steps between samples leave no gaps either.
void WorkSpot::FixedUpdate() {
  const Transform* edge = tool.get();
  if (!edge) return;  // a finished patch still shows the cells worked after it
  Prepare();
  const Transform& ground = transform();
  const float step = 0.5f * std::min(size.x / float(cellsAcross), size.y / float(cellsAlong));
  // With the defaults a cell is 0.5 by 1, so step is 0.25 and 3 / 0.25 + 1 gives 13 samples. The
  // minimum of 2 keeps samples - 1 from being zero below.
  const int samples = std::max(2, int(std::ceil(toolWidth / step)) + 1);
  int fresh = 0;
  for (int i = 0; i < samples; ++i) {
    const float side = toolWidth * (float(i) / float(samples - 1) - 0.5f);
    const Vector3 p = ground.InverseTransformPoint(edge->TransformPoint({side, 0, 0}));
    if (p.y <= lowBy) fresh += WorkAt(p);
  }
  if (fresh > 0) CountQuarters();
}

void WorkSpot::CountQuarters() {
  const float done = std::clamp(doneShare, 0.0f, 1.0f) * float(cellCount());
  // A loop, since one step may cross several thresholds. With 600 cells, a doneShare of 0.9 and
  // four quarters, they fall at 135, 270, 405 and 540 cells.
  while (counted_ < kQuarters && float(worked_) >= done * float(counted_ + 1) / float(kQuarters)) {
    ++counted_;
    if (LogAttechmentNextMisInfo* c = counter.get()) c->ChangeInfo();
  }
}

// In place: the surface keeps its buffers, only the quad's four vertices change.
void WorkSpot::Draw(int cell) {
  MeshFilter* filter = surface.get();
  if (!filter || !filter->sharedMesh) return;
  const size_t first = size_t(cell) * 4;
  // Cell 306 owns vertices 1224 to 1227; a mesh too short to hold them is left untouched.
  if (filter->sharedMesh->data().vertices.size() < first + 4) return;
  const bool striped = workedStripe.a > 0 && (cell % cellsAcross) % 2 == 1;
  MeshData& mesh = filter->sharedMesh->EditData();
  for (size_t v = first; v < first + 4; ++v) {
    mesh.vertices[v].color = striped ? workedStripe : workedColor;
    mesh.vertices[v].position.y = workedHeight;
    mesh.vertices[v].normal = Vector3::up();
  }
}

}  // namespace hh
