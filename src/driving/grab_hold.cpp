#include "driving/grab_hold.h"

#include "driving/carrying_zone.h"
#include "driving/crane_control.h"
#include "driving/log_kepce_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh {

HH_BIND(GrabHold) {
  b.field("crane", &GrabHold::crane);
  b.field("shutFrom", &GrabHold::shutFrom);
  b.field("loader", &GrabHold::loader);
  b.field("holdFrom", &GrabHold::holdFrom);
  b.field("counter", &GrabHold::counter);
  b.readonly("shut", [](const GrabHold& g) { return g.shut(); });
  b.readonly("heldCount", [](const GrabHold& g) { return g.heldCount(); });
  b.readonly("holding", [](const GrabHold& g) { return g.holding(); });
  b.readonly("logBetweenJaws", [](const GrabHold& g) { return g.logBetweenJaws(); });
}

bool GrabHold::shut() const {
  if (const CraneControl* c = crane.get()) return c->kancaRot1 >= shutFrom;
  const LogKepceController* l = loader.get();
  return l && l->kovaArmXRot <= holdFrom;
}

// Open jaws catch nothing: the zone's behaviour is off until they shut again.
void GrabHold::FixedUpdate() {
  between_ = seen_;
  seen_ = false;
  const bool isShut = shut();
  if (SetKepceParent* zone = GetComponent<SetKepceParent>(); zone && zone->enabled() != isShut)
    zone->SetEnabled(isShut);
  LetGoOfStrays(isShut);
  if (isShut)
    HoldCaught();
  else
    DropAll();
}

// The zone reports what lies inside the jaws every step, open or shut; a log the grab already holds
// does not count.
void GrabHold::OnTriggerStay(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("wood") && o.transform().parent() != &transform()) seen_ = true;
}

void GrabHold::LetGoOfStrays(bool isShut) {
  for (size_t i = 0; i < held_.size();) {
    Rigidbody* body = held_[i].get();
    // A held log rides with the grab and cannot leave its zone: a zone exit that set it loose (its
    // body rebuilt as it turned kinematic, for one) does not open the jaws. Taken by another zone, it
    // goes.
    if (body && isShut && !body->transform().parent()) body->transform().SetParent(&transform(), true);
    const bool inGrab = body && body->transform().parent() == &transform();
    if (body && isShut && inGrab) {
      ++i;
      continue;
    }
    if (body) body->isKinematic = false;
    if (LogAttechmentNextMisInfo* count = counter.get()) count->ReduceCount();
    held_[i] = held_.back();
    held_.pop_back();
  }
}

void GrabHold::HoldCaught() {
  Transform& grab = transform();
  for (int i = 0; i < grab.childCount(); ++i) {
    GameObject& child = grab.GetChild(i)->gameObject();
    Rigidbody* body = child.GetComponent<Rigidbody>();
    if (!body || body->isKinematic || !child.CompareTag("wood")) continue;
    body->isKinematic = true;
    held_.emplace_back(body);
    if (LogAttechmentNextMisInfo* count = counter.get()) count->ChangeInfo();
  }
}

// Whatever the grab still has in it when the jaws open falls free.
void GrabHold::DropAll() {
  Transform& grab = transform();
  for (int i = grab.childCount() - 1; i >= 0; --i)
    if (GameObject& child = grab.GetChild(i)->gameObject(); child.CompareTag("wood"))
      child.transform().SetParent(nullptr, true);
}

}  // namespace hh
