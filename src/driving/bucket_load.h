#pragma once
// What an excavator's bucket carries. Lowered into the heap with its mouth open and curled shut in
// there, the bucket comes out full (a load drawn in it); opened past `dumpAngle` it empties: the drawn
// load hides and a loose piece drops from the bucket's mouth, to land wherever the bucket was held.
// Each piece is made up front and waits inactive until its load is dropped.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody.h"

namespace hh {

class Arm_Controller;

class BucketLoad : public Behaviour {
  HH_CLASS(BucketLoad, Behaviour)

 public:
  Ref<Arm_Controller> arm;  // its bucket angle (kovaArmXRot) says open or curled
  Ref<Transform> mouth;     // inside the bucket: where it digs and what it drops from
  Ref<Transform> heap;      // the middle of the heap's foot
  float heapRadius = 3;
  float heapHeight = 1.6f;  // a cone: lower towards its rim
  float openAngle = 10;     // at or below it a bucket in the heap is open to scoop
  float curledAngle = 45;   // at or above it, after being open in the heap, it has scooped a load
  float dumpAngle = -20;    // at or below it a full bucket empties
  Ref<GameObject> inBucket;
  std::vector<Ref<Rigidbody>> pieces;

  bool full() const { return full_; }
  int dugCount() const { return dug_; }
  int droppedCount() const { return dropped_; }
  bool InHeap(Vector3 point) const;

  void FixedUpdate() override;

 private:
  void Drop();

  bool full_ = false;
  bool open_ = false;  // open inside the heap since the last load
  int dug_ = 0;
  int dropped_ = 0;
};

}  // namespace hh
