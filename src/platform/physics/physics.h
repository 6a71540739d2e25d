#pragma once
// The physics system on Bullet: one discrete dynamics world stepped once per fixed step, bodies and
// colliders kept in sync with their transforms, trigger and collision reports, ray and overlap
// queries. Add it with world.AddSystem<Physics>(); components find it through PhysicsOf(world).
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/physics/physics_types.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace hh {

class World;
class Collider;
class Transform;
class Rigidbody;
struct PhysicsContacts;
struct PhysicsCore;

// Bullet collision filter groups. Plain Bullet ray tests (group 1, as the vehicle ray caster makes them)
// see solid shapes only; the queries of this class see triggers too when asked.
namespace physics_group {
inline constexpr int kPlainRay = 1;
inline constexpr int kStatic = 1 << 1;
inline constexpr int kKinematic = 1 << 2;
inline constexpr int kBodyTrigger = 1 << 3;
inline constexpr int kStaticTrigger = 1 << 4;
inline constexpr int kDynamic = 1 << 5;
inline constexpr int kQuery = 1 << 6;
inline constexpr int kSolid = kStatic | kKinematic | kDynamic;
}  // namespace physics_group

class Physics : public WorldSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  Physics();
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The Bullet world, for vehicles and other engine code that needs Bullet itself.
  btDiscreteDynamicsWorld& bullet() const;
  Vector3 gravity() const;
  void SetGravity(Vector3 g);
  uint64_t stepCount() const { return steps_; }

  // ---- queries ----
  // First hit along the ray. layerMask selects GameObject layers (bit per layer).
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               int layerMask = ~0, bool hitTriggers = true) const;
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity, int layerMask = ~0,
               bool hitTriggers = true) const;
  // First hit between two points; trigger colliders count.
  bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = ~0) const;
  bool Linecast(Vector3 start, Vector3 end, int layerMask = ~0) const;
  // Every hit along the ray, nearest first; returns the count. hits is cleared first.
  int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                 float maxDistance = kInfinity, int layerMask = ~0, bool hitTriggers = true) const;
  // Every collider the box meets when swept from `center` along `direction`, nearest first (one hit
  // per collider); returns the count. hits is cleared first. What the box overlaps where it starts may
  // be missed: start it clear.
  int BoxCastAll(Vector3 center, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                 std::vector<RaycastHit>& hits, float maxDistance, int layerMask = ~0,
                 bool hitTriggers = true) const;
  // Every collider touching the sphere; returns the count. out is cleared first.
  int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, int layerMask = ~0,
                    bool hitTriggers = true) const;

  // ---- frame hooks ----
  void OnFixedStep(World& world) override;
  void OnSceneUnloading(World& world) override;
  void OnSceneLoaded(World& world) override;

  // ---- used by the components ----
  void Register(Collider& c);
  void Unregister(Collider& c);  // reports exits of its open contacts
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  // Destruction without the disable call (world teardown): no reports, no hierarchy access.
  void Forget(Collider& c);
  void Forget(Rigidbody& rb);
  // Re-reads a body's settings now (mass, kinematic, gravity, constraints, drag).
  void RefreshBody(Rigidbody& rb);
  // A setting of a registered collider was written: it is looked at in the next step.
  void NoteSettingChanged(Collider& c);
  float fixedDeltaTime() const { return fixedDelta_; }
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

 private:
  friend struct PhysicsContacts;
  void ApplyPendingMoves();
  void SyncColliders(World& world);
  void SyncCollider(Collider& c);
  void QueueSubtree(Transform& top);
  void Queue(Collider& c);
  void Unqueue(Collider& c);
  void SyncBodies(float dt);
  void WriteBackBodies(float dt);
  void RecordPoses();
  void RepairAfterForget();
  void BuildShapeOf(Collider& c);
  void PlaceCollider(Collider& c);
  void AttachCollider(Collider& c, Rigidbody* owner, bool rebuild = true);
  void DetachCollider(Collider& c, bool rebuild = true);
  void RebuildBody(Rigidbody& rb);
  void ReaddBody(Rigidbody& rb);
  void ApplySettings(Rigidbody& rb);
  bool SettingsChanged(const Rigidbody& rb) const;
  void ReownSubtree(Rigidbody& rb);
  Rigidbody* FindOwner(const Collider& c) const;

  std::unique_ptr<PhysicsCore> core_;
  std::unique_ptr<PhysicsContacts> contacts_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Rigidbody*> writeOrder_;
  std::vector<Collider*> scratchColliders_;
  // The step looks only at colliders that moved or changed: those queued by a setting, those under a
  // moved transform, and those whose shape may change without telling (every step).
  std::vector<Collider*> queued_;
  std::vector<Collider*> unannounced_;
  std::vector<Transform*> moved_;
  std::vector<Transform*> walk_;
  std::vector<Collider*> orphans_;       // lost their body at teardown; re-homed at the next step
  std::vector<Rigidbody*> dirtyBodies_;  // lost a collider at teardown; rebuilt at the next step
  float fixedDelta_ = 0.02f;
  uint64_t steps_ = 0;
  bool unloading_ = false;
};

Physics* PhysicsOf(World& world);

}  // namespace hh
