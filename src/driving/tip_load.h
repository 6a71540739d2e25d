#pragma once
// A load carried in a dump body: pieces lying in the body while it is down, poured out over the
// tailgate one after another once the body is tipped past `pourAngle`. Each piece is two objects made
// up front: the one drawn in the body (moves with it, no body of its own) and a loose body that takes
// its place behind the tailgate when it is poured, with the truck's speed.
#include <vector>

#include "driving/dump_truck.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody.h"

namespace hh {

class TipLoad : public Behaviour {
  HH_CLASS(TipLoad, Behaviour)

 public:
  Ref<DumpTruck> dump;
  Ref<Transform> spout;    // behind the tailgate, on the body: where poured pieces fall from
  Ref<Rigidbody> carrier;  // the truck, whose speed a poured piece keeps
  float pourAngle = 30;    // degrees of tip before the load starts to slide
  int stepsApart = 8;      // physics steps between two pieces
  std::vector<Ref<GameObject>> inBody;
  std::vector<Ref<Rigidbody>> poured;  // inactive until their piece pours; one per piece in the body

  int pouredCount() const { return next_; }

  void FixedUpdate() override;

 private:
  void Pour(size_t piece);
  int next_ = 0;
  int wait_ = 0;
};

}  // namespace hh
