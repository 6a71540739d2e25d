#pragma once
// The frame's drawable objects: every enabled mesh renderer, terrain and terrain tree as mesh +
// matrix + materials, then culled per view into sorted draw items and merged into instanced runs
// (one draw call for every copy of a mesh sharing a material). The vectors are kept between frames.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/frame.h"
#include "platform/render/gl/gpu_cache.h"

namespace hh {
class MeshRenderer;
class RenderScene;
class Terrain;
}  // namespace hh

namespace hh::gl {

struct SceneObject {
  const GpuMesh* mesh = nullptr;
  int matrix = 0;     // index into SceneItems::matrices()
  int materials = 0;  // first of materialCount entries in SceneItems' material list
  int materialCount = 0;
  int firstSub = 0;  // sub-meshes firstSub .. firstSub + materialCount - 1 are drawn
  Bounds bounds;     // world
  Vector3 centre;
  float radius = 0;
  float scale = 1;  // largest axis scale of the matrix, for picking the level of detail
  int layer = 0;
  bool castShadows = true;
  bool shadowsOnly = false;
  bool receiveShadows = true;
  bool projectable = true;    // projectors may lay their pattern on it
  float maxDistance = 1e30f;  // trees end at the terrain's tree distance
  bool drawLast = false;      // the ground: drawn after what stands on it so hidden pixels are skipped
  bool moving = false;        // moved in the last few seconds: its shadow is drawn every frame
  FragmentPass pass = FragmentPass::Props;  // what its fragments count as, by pass
};

// Which shadow casters to pick: those that stay put (drawn into the kept map) or those that move.
enum class Casters { All, Still, Moving };

struct DrawItem {
  const GpuMesh* mesh = nullptr;
  const MaterialState* material = nullptr;
  int sub = 0;
  int matrix = 0;
  float distance = 0;
  bool receiveShadows = true;
  FragmentPass pass = FragmentPass::Props;
};

// A stretch of instance data drawn with one call.
struct Run {
  const GpuMesh* mesh = nullptr;
  const MaterialState* material = nullptr;
  int sub = 0;
  bool receiveShadows = true;
  int first = 0;  // index of the first matrix in the instance data
  int count = 0;
  float distance = 0;                       // of its nearest item
  FragmentPass pass = FragmentPass::Props;  // of its first item
};

class SceneItems {
 public:
  // terrainCells: the most grid cells per side a terrain is drawn with.
  void Collect(RenderScene& scene, GpuCache& cache, int terrainCells);

  // Items the view sees: opaque ones sorted for batching, blended ones back to front. Those wholly
  // beyond shadowReach metres receive no shadows: the lookup would find them lit, at a shader's cost.
  void SelectVisible(const View& view, float shadowReach, std::vector<DrawItem>& opaque,
                     std::vector<DrawItem>& blended) const;
  // Shadow casters inside the light's box, sorted by mesh (material does not matter for depth);
  // objects smaller than minRadius (about a shadow-map texel) are left out, and so are those whose
  // shadow cannot reach within reach metres of the view. They draw at the view's level of detail.
  // The view may come up to slack metres closer to each (the kept map serves a square round it).
  void SelectCasters(const Frustum& light, float minRadius, const View& view, float slack, float reach,
                     Casters which, std::vector<DrawItem>& out) const;
  // Changes whenever what the still casters draw may have changed: one started or stopped moving,
  // appeared, went, changed mesh or its shadow setting; the terrain's trees changed.
  uint64_t stillSignature() const { return stillSignature_; }
  // Objects a projector may cover.
  void SelectReceivers(const Frustum& projector, int ignoreLayers, std::vector<DrawItem>& out) const;

  const std::vector<SceneObject>& objects() const { return objects_; }
  const std::vector<Matrix4x4>& matrices() const { return matrices_; }

 private:
  void AddTerrain(Terrain& terrain, GpuCache& cache, int terrainCells);
  SceneObject& AddObject(const GpuMesh* mesh, const Matrix4x4& m, int layer);
  SceneObject& AddObject(const GpuMesh* mesh, const Matrix4x4& m, const Bounds& local, int layer);

  // Whether a renderer's object moved lately, from its matrix against the one kept since it last moved.
  bool Moved(const MeshRenderer& renderer, const Matrix4x4& m);
  void Sign(uint64_t value);

  struct Motion {
    Matrix4x4 matrix;
    uint64_t movedFrame = 0;
    uint64_t seenFrame = 0;
  };
  std::unordered_map<const MeshRenderer*, Motion> motion_;
  uint64_t frame_ = 0;
  uint64_t stillSignature_ = 0;

  std::vector<SceneObject> objects_;
  std::vector<Matrix4x4> matrices_;
  std::vector<const MaterialState*> materials_;
  MaterialState terrainDefault_;
};

// Sorted items to runs, appending their matrices to instances (grouping by material too unless
// depthOnly). Consecutive items with the same mesh, sub-mesh and material share a run.
// Opaque runs are then best drawn nearest first (SortFrontToBack).
void BuildRuns(const std::vector<DrawItem>& items, const std::vector<Matrix4x4>& matrices, bool depthOnly,
               std::vector<Matrix4x4>& instances, std::vector<Run>& runs);
void SortFrontToBack(std::vector<Run>& runs);

// The coarsest level of a mesh whose error stays under about a pixel seen from the view at that
// distance, for an object drawn at that scale.
const GpuMesh* LevelOfDetail(const GpuMesh* mesh, float scale, float distance, const View& view);

}  // namespace hh::gl
