#pragma once
// The suspension rays of a raycast vehicle (engine-internal; includes Bullet). They see solid shapes
// only, never the vehicle's own body, and meet boxes exactly: Bullet's iterative ray test against a
// convex shape loses centimetres, and now and then the whole hit, on a large ground slab.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <btBulletDynamicsCommon.h>

namespace hh {

class VehicleRaycaster final : public btVehicleRaycaster {
 public:
  VehicleRaycaster(btCollisionWorld& world, const btCollisionObject* self) : world_(world), self_(self) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  btCollisionWorld& world_;
  const btCollisionObject* self_;
};

// Where the segment from-to first meets the box (half extents, in its own frame); false when it
// misses. A segment that starts inside meets it at once.
bool SegmentHitsBox(const btVector3& from, const btVector3& to, const btVector3& halfExtents,
                    btScalar& fraction, btVector3& normal);

}  // namespace hh
