#pragma once
// Carrying zones: a trigger on a trailer or a bucket that makes every log inside it a child of the
// zone, so the log travels with it, and lets it go again when it leaves.
#include "platform/core/behaviour.h"

namespace hh {

namespace carrying {
// Re-parents the reporting collider's object under the zone when it is a log; world values stay.
void Catch(Behaviour& zone, Collider& other);
// Detaches the log from whatever holds it; world values stay.
void Release(Collider& other);
}  // namespace carrying

// Catches a log as soon as it enters.
class SetWoodChild : public Behaviour {
  HH_CLASS(SetWoodChild, Behaviour)

 public:
  void OnTriggerEnter(Collider& other) override { carrying::Catch(*this, other); }
  void OnTriggerStay(Collider& other) override { carrying::Catch(*this, other); }
  void OnTriggerExit(Collider& other) override { carrying::Release(other); }
};

// A loader bucket: catches a log only while it stays inside.
class SetKepceParent : public Behaviour {
  HH_CLASS(SetKepceParent, Behaviour)

 public:
  void OnTriggerStay(Collider& other) override { carrying::Catch(*this, other); }
  void OnTriggerExit(Collider& other) override { carrying::Release(other); }
};

}  // namespace hh
