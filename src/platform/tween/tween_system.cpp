/*
 * Runs scale tweens held as slots in one vector. ScaleTo appends a slot, OnAfterUpdate passes the
 * frame's delta time to Advance, and Advance steps the slots and fires the callbacks of those that
 * finish. Ending a tween just sets its dead flag; DropDead erases flagged slots once the loop is
 * over, so indexes stay valid while callbacks run.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <utility>

#include "platform/core/world.h"

namespace hh {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::OutBack: {
      // The curve passes 1 and comes back: at t = 0.5, u = -0.5 and the result is 1 - 0.338 +
      // 0.425, about 1.088.
      constexpr float kOvershoot = 1.70158f;
      const float u = t - 1;
      return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
    }
  }
  return t;
}

TweenSystem::TweenSystem(size_t capacity) {
  slots_.reserve(capacity);
}

TweenSystem& TweenSystem::Of(World& world) {
  if (TweenSystem* existing = world.GetSystem<TweenSystem>()) return *existing;
  return world.AddSystem<TweenSystem>();
}

TweenId TweenSystem::ScaleTo(Transform& target, Vector3 to, float duration, std::function<void()> onComplete,
                             Ease ease) {
  Slot slot;
  slot.id = nextId_++;
  slot.target = Ref<Transform>(&target);
  // The start is taken here, not at the first step, so a scale set by other code after this call
  // is overwritten by the next Advance.
  slot.from = target.localScale();
  slot.to = to;
  slot.duration = std::max(duration, 0.0f);
  slot.ease = ease;
  slot.onComplete = std::move(onComplete);
  slots_.push_back(std::move(slot));
  return slots_.back().id;
}

void TweenSystem::Kill(TweenId id) {
  for (Slot& s : slots_)
    if (s.id == id) s.dead = true;
}

void TweenSystem::KillAll(const Transform& target) {
  for (Slot& s : slots_)
    if (s.target.get() == &target) s.dead = true;
}

bool TweenSystem::IsRunning(TweenId id) const {
  return std::any_of(slots_.begin(), slots_.end(),
                     [id](const Slot& s) { return s.id == id && !s.dead && s.target; });
}

size_t TweenSystem::runningCount() const {
  return size_t(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.dead && s.target; }));
}

bool TweenSystem::Step(Slot& slot, float dt) {
  Transform* t = slot.target.get();
  if (!t) return false;
  slot.elapsed += dt;
  const bool done = slot.elapsed >= slot.duration;
  // Testing done first keeps a zero duration out of the division and makes the last step land on k
  // = 1 whatever the overshoot of dt.
  const float k = done ? 1.0f : Evaluate(slot.ease, slot.elapsed / slot.duration);
  t->SetLocalScale(slot.from + (slot.to - slot.from) * k);
  return done;
}

void TweenSystem::Advance(float dt) {
  // Callbacks may start or kill tweens: walk by index over the tweens that existed before this step.
  const size_t count = slots_.size();
  for (size_t i = 0; i < count; ++i) {
    if (slots_[i].dead) continue;
    if (!slots_[i].target) {
      slots_[i].dead = true;
      continue;
    }
    if (!Step(slots_[i], dt)) continue;
    slots_[i].dead = true;
    // The callback is moved to a local before it runs, because a ScaleTo inside it can reallocate
    // slots_ and move the slot. The slot is already dead by then, so IsRunning answers false for
    // it inside its own callback.
    std::function<void()> done = std::move(slots_[i].onComplete);
    slots_[i].onComplete = nullptr;
    if (done) done();
  }
  DropDead();
}

void TweenSystem::DropDead() {
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.dead; }),
               slots_.end());
}

void TweenSystem::OnAfterUpdate(World& world) {
  Advance(world.time.deltaTime);
}

void TweenSystem::OnSceneUnloading(World&) {
  slots_.clear();
}

}  // namespace hh
