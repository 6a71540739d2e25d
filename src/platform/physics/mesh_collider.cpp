/*
 * Builds a Bullet triangle shape directly over the shared mesh buffers, so the mesh must stay
 * alive and in place as long as the shape does.
 */
#include "platform/physics/mesh_collider.h"

#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_state.h"

namespace hh {

HH_BIND(MeshCollider) {
  b.readonly("triangleCount",
             [](const MeshCollider& m) { return m.mesh ? int(m.mesh->indices.size() / 3) : 0; });
}

ShapeKey MeshCollider::shapeKey() const {
  if (!mesh) return {};
  // Compares the mesh by address and counts, not contents. The vertex count sits above the low 32
  // bits: 4 vertices and 6 indices give 4 * 2^32 + 6.
  return ShapeKey::Of({}, 0, 0, 0, mesh.get(), mesh->indices.size() + (mesh->vertices.size() << 32));
}

std::unique_ptr<ShapeHolder> MeshCollider::BuildShape(Vector3 scale) const {
  if (!mesh || mesh->indices.size() < 3 || mesh->vertices.empty()) return nullptr;
  auto h = std::make_unique<ShapeHolder>();
  btIndexedMesh part;
  // Indices left over after the last full triangle are ignored: 8 indices make 2 triangles.
  part.m_numTriangles = int(mesh->indices.size() / 3);
  // Bullet reads the buffers in place and never writes them.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
  part.m_triangleIndexStride = 3 * int(sizeof(uint32_t));
  part.m_indexType = PHY_INTEGER;
  part.m_numVertices = int(mesh->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(&mesh->vertices[0].position);
  part.m_vertexStride = int(sizeof(Vertex));
  part.m_vertexType = PHY_FLOAT;
  h->triangles = std::make_unique<btTriangleIndexVertexArray>();
  h->triangles->addIndexedMesh(part, PHY_INTEGER);
  auto bvh = std::make_unique<btBvhTriangleMeshShape>(h->triangles.get(), true, true);
  btVector3 lo, hi;
  bvh->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 extent = (hi - lo) * ToBt(Abs(scale));
  // The scaled bounding box stands in for the volume, which weighs this shape when a body's centre
  // is averaged.
  h->volume = extent.x() * extent.y() * extent.z();
  if (scale == Vector3::one()) {
    h->shape = std::move(bvh);
  } else {
    // The scaled shape only points at the unscaled one, so the holder has to keep both.
    h->shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(scale));
    h->inner = std::move(bvh);
  }
  return h;
}

}  // namespace hh
