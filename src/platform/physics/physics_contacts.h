#pragma once
// Trigger and collision reports: which collider pairs touch after a step, compared with the step
// before, delivered to the behaviours of both sides (engine-internal).
#include <btBulletDynamicsCommon.h>

#include <deque>
#include <vector>

#include "platform/core/ref.h"

namespace hh {

class Behaviour;
class Collider;
class Physics;
class Rigidbody;

// A pair that touched in the last step; a < b.
struct OpenPair {
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
};

// A pair taken out because one side left the simulation.
struct DroppedPair {
  Ref<Collider> other;
  bool trigger = false;
};

struct PhysicsContacts {
  static constexpr int kMaxPoints = 4;
  enum class Phase { Enter, Stay, Exit };

  struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    int count = 0;
    btVector3 pointA[kMaxPoints];
    btVector3 pointB[kMaxPoints];
    btVector3 normalOnB[kMaxPoints];  // from b towards a
    float distance[kMaxPoints] = {};
  };
  struct Report {
    Ref<Collider> a;
    Ref<Collider> b;
    Phase phase = Phase::Enter;
    bool trigger = false;
    int touch = -1;
  };

  std::vector<OpenPair> open;
  std::vector<OpenPair> nextOpen;
  std::vector<Touch> touches;
  std::vector<Report> reports;
  std::deque<std::vector<Ref<Behaviour>>> receivers;  // one list per nesting level; grows without moving
  int depth = 0;

  void Update(Physics& physics, btCollisionDispatcher& dispatcher, bool quiet);
  void Drop(Collider& c, std::vector<DroppedPair>& out);
  void ReportDropped(Collider& c, Rigidbody* owner, const std::vector<DroppedPair>& pairs);
  void Forget(Collider& c);
  void Clear();

 private:
  void Collect(btCollisionDispatcher& dispatcher);
  void Diff();
  void Deliver(Collider& self, Rigidbody* selfOwner, Collider& other, Phase phase, bool trigger,
               const Touch* touch, bool selfIsA);
};

}  // namespace hh
