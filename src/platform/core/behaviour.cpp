/*
 * Passes a behaviour's enable switches, delayed calls and coroutines on to its world, with the
 * behaviour itself as the owner, and fetches the world's services for it. The behaviour holds no
 * list of calls or routines, only its own flags.
 */
#include "platform/core/behaviour.h"

#include "platform/core/world.h"

namespace hh {

HH_BIND(Behaviour) {
  b.property(
      "enabled", [](const Behaviour& x) { return x.enabled(); },
      [](Behaviour& x, bool v) { x.SetEnabled(v); });
}

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Until awoken_ is set only the flag changes, and the world is not told.
  if (!awoken_) return;
  // Under an inactive object the flag is still stored, so enabled() can be true while
  // isActiveAndEnabled() is false.
  if (on && gameObject().activeInHierarchy()) world().EnableBehaviour(*this);
  if (!on) world().DisableBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return live_;
}

void Behaviour::Invoke(std::string_view method, float delay) {
  // The -1 stands where InvokeRepeating passes its rate and marks a single call.
  world().ScheduleInvoke(*this, method, delay, -1);
}
void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  world().ScheduleInvoke(*this, method, delay, rate);
}
void Behaviour::CancelInvoke() {
  world().CancelInvokes(*this, {});
}
void Behaviour::CancelInvoke(std::string_view method) {
  world().CancelInvokes(*this, method);
}
bool Behaviour::IsInvoking(std::string_view method) const {
  return world().IsInvoking(*this, method);
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
  return world().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopCoroutine(RoutineId id) {
  world().StopRoutine(id);
}
void Behaviour::StopAllCoroutines() {
  world().StopRoutines(*this);
}

Log& Behaviour::log() const {
  return world().log;
}
Time& Behaviour::time() const {
  return world().time;
}
Input& Behaviour::input() const {
  return world().input;
}
Random& Behaviour::random() const {
  return world().random;
}
PrefsStore& Behaviour::prefs() const {
  return world().prefs();
}

}  // namespace hh
