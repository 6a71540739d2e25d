/*
 * Follows one bucket through a dig and dump cycle, one physics step at a time. FixedUpdate
 * compares the arm's bucket angle with three thresholds, asks InHeap whether the mouth is inside
 * the cone, and moves between empty, open in the heap and full. A full bucket ends in Drop, which
 * uses up the next entry of pieces, so digging stops once they have all been dropped.
 */
#include "driving/bucket_load.h"

#include "driving/arm_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace hh {

HH_BIND(BucketLoad) {
  b.field("arm", &BucketLoad::arm);
  b.field("mouth", &BucketLoad::mouth);
  b.field("heap", &BucketLoad::heap);
  b.field("heapRadius", &BucketLoad::heapRadius);
  b.field("heapHeight", &BucketLoad::heapHeight);
  b.field("openAngle", &BucketLoad::openAngle);
  b.field("curledAngle", &BucketLoad::curledAngle);
  b.field("dumpAngle", &BucketLoad::dumpAngle);
  b.field("inBucket", &BucketLoad::inBucket);
  b.readonly("full", [](const BucketLoad& l) { return l.full(); });
  b.readonly("dugCount", [](const BucketLoad& l) { return l.dugCount(); });
  b.readonly("droppedCount", [](const BucketLoad& l) { return l.droppedCount(); });
}

bool BucketLoad::InHeap(Vector3 p) const {
  const Transform* foot = heap.get();
  if (!foot || heapRadius <= 0) return false;
  const Vector3 c = foot->position();
  const float d = Vector3::GroundDistance(p, c);
  // With the default radius 3 and height 1.6, a point 1.5 from the centre is inside while it is
  // less than 0.8 above the foot.
  return d < heapRadius && p.y < c.y + heapHeight * (1 - d / heapRadius);
}

void BucketLoad::FixedUpdate() {
  const Arm_Controller* a = arm.get();
  const Transform* m = mouth.get();
  if (!a || !m) return;
  const float angle = a->kovaArmXRot;
  if (full_) {
    if (angle <= dumpAngle) Drop();
    return;
  }
  // Leaving the heap forgets the opening, so a bucket opened inside and curled outside scoops
  // nothing.
  if (size_t(dropped_) >= pieces.size() || !InHeap(m->position())) {
    open_ = false;
    return;
  }
  if (angle <= openAngle) open_ = true;
  if (open_ && angle >= curledAngle) {
    full_ = true;
    open_ = false;
    ++dug_;
    if (GameObject* load = inBucket.get()) load->SetActive(true);
  }
}

void BucketLoad::Drop() {
  full_ = false;
  if (GameObject* load = inBucket.get()) load->SetActive(false);
  // full_ is set only while dropped_ is below pieces.size(), which keeps this index in range.
  Rigidbody* piece = pieces[size_t(dropped_++)].get();
  const Transform* from = mouth.get();
  if (!piece || !from) return;
  piece->transform().SetPositionAndRotation(from->position(), from->rotation());
  piece->gameObject().SetActive(true);
  piece->SetVelocity(Vector3::zero());
}

}  // namespace hh
