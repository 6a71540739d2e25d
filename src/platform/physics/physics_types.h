#pragma once
// Plain data the physics layer hands to behaviours and queries: contacts, collisions, ray hits and the
// option enums of bodies and the character controller.
#include <type_traits>

#include "platform/core/math.h"

namespace hh {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Freeze flags of a body, combined as bits.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};

// What a character controller's move touched, combined as bits.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

template <class E>
concept PhysicsFlagEnum = std::is_same_v<E, RigidbodyConstraints> || std::is_same_v<E, CollisionFlags>;

template <PhysicsFlagEnum E>
constexpr E operator|(E a, E b) {
  return E(int(a) | int(b));
}
template <PhysicsFlagEnum E>
constexpr E operator&(E a, E b) {
  return E(int(a) & int(b));
}
template <PhysicsFlagEnum E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}
template <PhysicsFlagEnum E>
constexpr bool HasFlag(E set, E flag) {
  return (int(set) & int(flag)) != 0;
}

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // points from the other collider towards this one
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// One collision as one side sees it; the fields describe the other side. Kept small and fixed so that
// reporting a collision never allocates.
struct Collision {
  static constexpr int kMaxContacts = 4;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;  // the other body's transform, or its collider's when it has none
  Vector3 relativeVelocity;        // velocity of the other side relative to this one, before the step
  ContactPoint contacts[kMaxContacts];
  int contactCount = 0;
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
};

}  // namespace hh
