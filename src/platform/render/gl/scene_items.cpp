#include "platform/render/gl/scene_items.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/gl/terrain_chunks.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/render/terrain.h"

namespace hh::gl {

namespace {

// How far a coarser level may stray, in pixels on screen, before the finer one is drawn instead.
constexpr float kLodErrorPixels = 1.5f;
// Casters further out of the shadowed reach than this many times their radius are left out.
constexpr float kShadowReachPerSize = 3.0f;
// Casters whose radius covers fewer pixels of the view than this are left out.
constexpr float kMinCasterPixels = 10.0f;
// Terrain detail at full quality, in the grid cells per side the quality levels ask for.
constexpr float kFullTerrainCells = 256;
// A terrain chunk nearer the view than this many times its width is drawn as its four quarters.
constexpr float kGroundSplitReach = 0.5f;
// An object still for this many frames counts as staying put again (its shadow goes into the kept map).
constexpr uint64_t kStillFrames = 120;
// Smaller changes of a matrix entry (metres, or about radians for the axes) are not a move.
constexpr float kMoveTolerance = 1e-4f;
// Motion records of renderers not seen for this many frames are dropped.
constexpr uint64_t kForgetFrames = 600;

bool Differs(const Matrix4x4& a, const Matrix4x4& b) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(a(r, c) - b(r, c)) > kMoveTolerance) return true;
  return false;
}

bool Before(const DrawItem& a, const DrawItem& b) {
  if (a.material != b.material) return a.material < b.material;
  if (a.mesh != b.mesh) return a.mesh < b.mesh;
  if (a.sub != b.sub) return a.sub < b.sub;
  return a.receiveShadows < b.receiveShadows;
}

bool DepthBefore(const DrawItem& a, const DrawItem& b) {
  if (a.mesh != b.mesh) return a.mesh < b.mesh;
  return a.sub < b.sub;
}

float DistanceToBox(Vector3 p, const Bounds& b) {
  const Vector3 nearest{std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y),
                        std::clamp(p.z, b.min.z, b.max.z)};
  return Vector3::Distance(p, nearest);
}

// A terrain chunk, or near the view its quarters (and theirs), each at the level of detail its own
// distance allows: the far side of the chunk under the camera is not drawn with the small triangles
// its near side needs (a rasteriser pays for every 4 x 4 pixel block each triangle touches).
void AddGround(const GpuMesh* chunk, const Matrix4x4& place, const View& view, float shadowReach,
               DrawItem item, std::vector<DrawItem>& out) {
  const Bounds box = TransformBounds(chunk->bounds, place);
  if (!view.frustum.Intersects(box)) return;
  const float distance = DistanceToBox(view.position, box);
  if (chunk->quarters[0] && !view.orthographic && distance < kGroundSplitReach * box.size().x) {
    for (const GpuMesh* quarter : chunk->quarters)
      if (quarter) AddGround(quarter, place, view, shadowReach, item, out);
    return;
  }
  item.mesh = LevelOfDetail(chunk, 1, distance, view);
  item.receiveShadows = item.receiveShadows && (view.orthographic || distance < shadowReach);
  out.push_back(item);
}

}  // namespace

SceneObject& SceneItems::AddObject(const GpuMesh* mesh, const Matrix4x4& m, int layer) {
  return AddObject(mesh, m, mesh->bounds, layer);
}

SceneObject& SceneItems::AddObject(const GpuMesh* mesh, const Matrix4x4& m, const Bounds& local, int layer) {
  SceneObject& o = objects_.emplace_back();
  o.scale = 0;
  o.mesh = mesh;
  o.matrix = int(matrices_.size());
  matrices_.push_back(m);
  o.bounds = TransformBounds(local, m);
  o.centre = o.bounds.center();
  o.radius = o.bounds.size().magnitude() * 0.5f;
  for (int c = 0; c < 3; ++c) o.scale = std::max(o.scale, Vector3{m(0, c), m(1, c), m(2, c)}.magnitude());
  o.layer = layer;
  o.materials = int(materials_.size());
  return o;
}

bool SceneItems::Moved(const MeshRenderer& renderer, const Matrix4x4& m) {
  auto [it, added] = motion_.try_emplace(&renderer);
  Motion& motion = it->second;
  motion.seenFrame = frame_;
  if (added || Differs(motion.matrix, m)) {
    motion.matrix = m;
    // A renderer first seen has not moved: the scene was built with it there.
    if (!added) motion.movedFrame = frame_;
  }
  return motion.movedFrame != 0 && frame_ - motion.movedFrame < kStillFrames;
}

void SceneItems::Sign(uint64_t value) {
  stillSignature_ = (stillSignature_ ^ value) * 0x100000001b3ull;
}

void SceneItems::Collect(RenderScene& scene, GpuCache& cache, int terrainCells) {
  objects_.clear();
  matrices_.clear();
  materials_.clear();
  ++frame_;
  stillSignature_ = 0xcbf29ce484222325ull;
  if (frame_ % kForgetFrames == 0)
    std::erase_if(motion_,
                  [&](const auto& entry) { return frame_ - entry.second.seenFrame > kForgetFrames; });
  for (MeshRenderer* r : scene.renderers) {
    const MeshFilter* filter = r->gameObject().GetComponent<MeshFilter>();
    if (!filter) continue;
    const GpuMesh* mesh = cache.Mesh(filter->sharedMesh);
    if (!mesh) continue;
    const Matrix4x4 m = r->transform().localToWorldMatrix();
    SceneObject& o = AddObject(mesh, m, r->gameObject().layer());
    o.moving = Moved(*r, m);
    if (o.moving) o.pass = FragmentPass::Moving;
    o.castShadows = r->castShadows();
    if (o.castShadows && !o.moving) {
      Sign(uint64_t(uintptr_t(r)));
      Sign(uint64_t(uintptr_t(mesh)) + mesh->version);
    }
    o.shadowsOnly = r->shadowCastingMode == ShadowCasting::ShadowsOnly;
    o.receiveShadows = r->receiveShadows;
    o.materialCount = int(mesh->submeshes.size());
    for (const SubMesh& s : mesh->submeshes) {
      const MaterialPtr m = r->MaterialAt(s.materialSlot);
      materials_.push_back(&cache.Material(m ? m : r->sharedMaterial()));
    }
  }
  for (Terrain* t : scene.terrains) AddTerrain(*t, cache, terrainCells);
}

// The ground in chunks, each drawn at the level of detail its distance allows (SelectVisible).
void SceneItems::AddTerrain(Terrain& terrain, GpuCache& cache, int terrainCells) {
  const TerrainDataPtr& data = terrain.terrainData;
  if (!data) return;
  bool upload = false;
  MeshSet& chunks = cache.OwnedSet(data, data->version() * 4096 + uint64_t(terrainCells), upload);
  if (upload) BuildTerrainChunks(*data, float(terrainCells) / kFullTerrainCells, chunks);
  const Matrix4x4 place = Matrix4x4::TRS(terrain.GetPosition(), Quaternion::identity(), Vector3::one());
  if (terrain.drawTreesAndFoliage) {
    Sign(uint64_t(uintptr_t(data.get())) + data->version());
    Sign(uint64_t(std::lround(terrain.treeDistance * 16)));
    const Vector3 at = terrain.GetPosition();
    Sign(uint64_t(std::lround(at.x * 1000)) ^ uint64_t(std::lround(at.y * 1000)) << 21 ^
         uint64_t(std::lround(at.z * 1000)) << 42);
  }
  terrainDefault_.color = {0.42f, 0.55f, 0.30f, 1};
  terrainDefault_.glossiness = 0.1f;
  const MaterialState* ground =
      terrain.materialTemplate ? &cache.Material(terrain.materialTemplate) : &terrainDefault_;
  for (const GpuMesh* piece : chunks.pieces) {
    SceneObject& chunk = AddObject(piece, place, terrain.gameObject().layer());
    chunk.materialCount = 1;
    chunk.castShadows = false;  // a height field shades itself through its normals
    chunk.drawLast = true;
    chunk.pass = FragmentPass::Terrain;
    materials_.push_back(ground);
  }
  if (!terrain.drawTreesAndFoliage) return;
  for (const TreeInstance& tree : data->treeInstances) {
    if (tree.prototypeIndex < 0 || size_t(tree.prototypeIndex) >= data->treePrototypes.size()) continue;
    const TreePrototype& proto = data->treePrototypes[size_t(tree.prototypeIndex)];
    const GpuMesh* mesh = cache.Mesh(proto.mesh);
    if (!mesh) continue;
    const Matrix4x4 m =
        Matrix4x4::TRS(terrain.TreeWorldPosition(tree), Quaternion::Euler(0, tree.rotation, 0),
                       {tree.widthScale, tree.heightScale, tree.widthScale});
    SceneObject& o = AddObject(mesh, m, terrain.gameObject().layer());
    o.maxDistance = terrain.treeDistance;
    o.projectable = false;
    o.pass = FragmentPass::Trees;
    o.materialCount = int(mesh->submeshes.size());
    for (const SubMesh& s : mesh->submeshes) {
      const int slot = s.materialSlot;
      const MaterialPtr mat = slot >= 0 && size_t(slot) < proto.materials.size()
                                  ? proto.materials[size_t(slot)]
                              : proto.materials.empty() ? nullptr
                                                        : proto.materials.front();
      materials_.push_back(&cache.Material(mat));
    }
  }
}

void SceneItems::SelectVisible(const View& view, float shadowReach, std::vector<DrawItem>& opaque,
                               std::vector<DrawItem>& blended) const {
  opaque.clear();
  blended.clear();
  for (const SceneObject& o : objects_) {
    if (o.shadowsOnly || !(view.cullingMask & (1 << (o.layer & 31)))) continue;
    // An orthographic view sees as far to the side as ahead: only the depth along it is limited.
    const float distance = view.orthographic ? Vector3::Dot(o.centre - view.position, view.forward)
                                             : Vector3::Distance(view.position, o.centre);
    if (distance - o.radius > std::min(view.drawDistance, o.maxDistance)) continue;
    // Less than a pixel across: not worth its vertices.
    if (!view.orthographic && o.radius * view.pixelHeight < distance * view.tanHalfFov) continue;
    if (!view.frustum.IntersectsSphere(o.centre, o.radius) || !view.frustum.Intersects(o.bounds)) continue;
    const float order = o.drawLast ? 1e30f : std::max(0.0f, distance - o.radius);
    if (const MaterialState* ground = o.materialCount == 1 ? materials_[size_t(o.materials)] : nullptr;
        o.mesh->quarters[0] && ground && !ground->blended()) {
      AddGround(o.mesh, matrices_[size_t(o.matrix)], view, shadowReach,
                {o.mesh, ground, o.firstSub, o.matrix, order, o.receiveShadows, o.pass}, opaque);
      continue;
    }
    const GpuMesh* mesh = LevelOfDetail(o.mesh, o.scale, distance - o.radius, view);
    const bool shadowed =
        o.receiveShadows && (view.orthographic || DistanceToBox(view.position, o.bounds) < shadowReach);
    for (int i = 0; i < o.materialCount; ++i) {
      const MaterialState* m = materials_[size_t(o.materials + i)];
      if (m->surface == Surface::Projector || m->surface == Surface::Particles) continue;
      const bool blend = m->blended();
      DrawItem item{mesh, m, o.firstSub + i, o.matrix, blend ? distance : order, shadowed, o.pass};
      (blend ? blended : opaque).push_back(item);
    }
  }
  std::sort(opaque.begin(), opaque.end(), Before);
  std::stable_sort(blended.begin(), blended.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

void SceneItems::SelectCasters(const Frustum& light, float minRadius, const View& view, float slack,
                               float reach, Casters which, std::vector<DrawItem>& out) const {
  out.clear();
  for (const SceneObject& o : objects_) {
    if (!o.castShadows || o.radius < minRadius) continue;
    if ((which == Casters::Still && o.moving) || (which == Casters::Moving && !o.moving)) continue;
    // A shadow runs a few times the caster's size at most, unless the sun is very low.
    const float distance = std::max(0.0f, Vector3::Distance(view.position, o.centre) - slack);
    if (distance - o.radius * kShadowReachPerSize > reach) continue;
    // The shadow of something this small on screen (a far wheel) is not worth its triangles.
    if (!view.orthographic && o.radius * view.pixelHeight < kMinCasterPixels * 2 * distance * view.tanHalfFov)
      continue;
    if (!light.Intersects(o.bounds)) continue;
    const GpuMesh* mesh = LevelOfDetail(o.mesh, o.scale, distance - o.radius, view);
    for (int i = 0; i < o.materialCount; ++i) {
      const MaterialState* m = materials_[size_t(o.materials + i)];
      if (m->blended()) continue;
      out.push_back({mesh, m, o.firstSub + i, o.matrix, 0, true, FragmentPass::Shadows});
    }
  }
  std::sort(out.begin(), out.end(), DepthBefore);
}

void SceneItems::SelectReceivers(const Frustum& projector, int ignoreLayers,
                                 std::vector<DrawItem>& out) const {
  out.clear();
  for (const SceneObject& o : objects_) {
    if (!o.projectable || o.shadowsOnly || (ignoreLayers & (1 << (o.layer & 31)))) continue;
    if (!projector.Intersects(o.bounds)) continue;
    for (int i = 0; i < o.materialCount; ++i)
      if (!materials_[size_t(o.materials + i)]->blended())
        out.push_back({o.mesh, nullptr, o.firstSub + i, o.matrix, 0, true, FragmentPass::Projectors});
  }
  std::sort(out.begin(), out.end(), DepthBefore);
}

void BuildRuns(const std::vector<DrawItem>& items, const std::vector<Matrix4x4>& matrices, bool depthOnly,
               std::vector<Matrix4x4>& instances, std::vector<Run>& runs) {
  runs.clear();
  for (const DrawItem& item : items) {
    const bool joins = !runs.empty() && runs.back().mesh == item.mesh && runs.back().sub == item.sub &&
                       (depthOnly || (runs.back().material == item.material &&
                                      runs.back().receiveShadows == item.receiveShadows));
    if (!joins)
      runs.push_back({item.mesh, item.material, item.sub, item.receiveShadows, int(instances.size()), 0,
                      item.distance, item.pass});
    instances.push_back(matrices[size_t(item.matrix)]);
    Run& run = runs.back();
    ++run.count;
    run.distance = std::min(run.distance, item.distance);
  }
}

const GpuMesh* LevelOfDetail(const GpuMesh* mesh, float scale, float distance, const View& view) {
  if (view.orthographic || view.pixelHeight <= 0 || scale <= 0) return mesh;
  const float metresPerPixel = 2 * std::max(distance, 0.0f) * view.tanHalfFov / view.pixelHeight;
  const float allowed = kLodErrorPixels * metresPerPixel / scale;
  while (mesh->coarser && mesh->coarserError <= allowed) mesh = mesh->coarser;
  return mesh;
}

void SortFrontToBack(std::vector<Run>& runs) {
  std::stable_sort(runs.begin(), runs.end(),
                   [](const Run& a, const Run& b) { return a.distance < b.distance; });
}

}  // namespace hh::gl
