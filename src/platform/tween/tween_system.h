#pragma once
// Time-based tweens of a transform's local scale, advanced once per frame in scaled time (a paused game
// holds them). Slots live in one reserved vector, so a running tween costs no allocation per frame; a
// tween whose transform is destroyed is dropped without its callback.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/world_system.h"

namespace hh {

class World;

using TweenId = uint64_t;
inline constexpr TweenId kNoTween = 0;

enum class Ease { Linear = 0, OutQuad, OutBack };

// 0 at t = 0, 1 at t = 1 (OutBack overshoots in between).
float Evaluate(Ease ease, float t);

class TweenSystem : public WorldSystem {
 public:
  static constexpr size_t kDefaultCapacity = 64;

  explicit TweenSystem(size_t capacity = kDefaultCapacity);
  // The world's tween system, added on first use.
  static TweenSystem& Of(World& world);

  // Tweens target's local scale from its current value to `to` over `duration` seconds; onComplete runs
  // once the target holds `to`. A duration of zero or less lands on the next advance.
  TweenId ScaleTo(Transform& target, Vector3 to, float duration, std::function<void()> onComplete = {},
                  Ease ease = Ease::OutQuad);
  // Stops a tween where it stands, without its callback.
  void Kill(TweenId id);
  void KillAll(const Transform& target);
  bool IsRunning(TweenId id) const;
  size_t runningCount() const;

  // Moves every tween on by dt seconds; callbacks run after their tween's last step.
  void Advance(float dt);

  void OnAfterUpdate(World& world) override;
  void OnSceneUnloading(World& world) override;

 private:
  struct Slot {
    TweenId id = kNoTween;
    Ref<Transform> target;
    Vector3 from;
    Vector3 to;
    float duration = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    bool dead = false;
    std::function<void()> onComplete;
  };

  // True when the tween has reached its end.
  static bool Step(Slot& slot, float dt);
  void DropDead();

  std::vector<Slot> slots_;
  TweenId nextId_ = 1;
};

}  // namespace hh
