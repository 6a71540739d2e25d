#pragma once
// Runtime records the physics system keeps for colliders and bodies (engine-internal; includes Bullet).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace hh {

class Physics;
class Rigidbody;
class Transform;

// A built shape and whatever Bullet needs to stay alive behind it.
// Members are declared so that the shape goes before the data it points at.
struct ShapeHolder {
  std::vector<float> heights;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btCollisionShape> inner;  // the unscaled mesh a scaled mesh shape wraps
  std::unique_ptr<btCollisionShape> shape;
  btTransform offset = btTransform::getIdentity();  // shape origin relative to the collider's center
  float volume = 0;
};

// What a transform looked like the last time physics read or wrote it.
struct PoseRecord {
  uint64_t version = ~uint64_t(0);
  uintptr_t chain = 0;  // identity of the parent chain; changes on any re-parenting above
  Vector3 position;
  Quaternion rotation;
  Vector3 localPosition;
  Quaternion localRotation;
};

enum class ObjectKind : int { Collider = 1, Body = 2 };

struct ColliderState {
  ShapeKey builtKey;
  Vector3 builtCenter;
  bool builtTrigger = false;
  float builtFriction = 0;
  float builtBounciness = 0;
  PoseRecord pose;
  Physics* physics = nullptr;
  Rigidbody* owner = nullptr;
  std::unique_ptr<ShapeHolder> shape;
  std::unique_ptr<btRigidBody> object;  // own Bullet object: scenery, triggers, the controller
  int index = -1;                       // slot in the system's list
  int childIndex = -1;                  // slot in the owner's compound
  Vector3 builtScale;
  bool warnedConcave = false;
  bool queued = false;                 // on the system's list for the next step
  bool watching = false;               // holds a watch on its transform
  bool unannounced = false;            // on the list looked at every step
  uint64_t placedStep = ~uint64_t(0);  // the step its Bullet object was last placed or made in
  btTransform childPose = btTransform::getIdentity();  // in the owner's body frame
};

struct RigidbodyState {
  Physics* physics = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // stands in while the body has no collider
  std::vector<Collider*> members;
  int index = -1;
  int depth = 0;                        // in the hierarchy, for write-back order
  uint64_t changedStep = ~uint64_t(0);  // the step its pose or compound was last set
  int group = 0;
  int mask = 0;
  bool autoCenter = true;
  Vector3 center;  // centre of mass, local, metres
  PoseRecord pose;
  btVector3 carryLinear{0, 0, 0};  // parent motion added to the velocity for this step
  btVector3 carryAngular{0, 0, 0};
  btVector3 stepLinear{0, 0, 0};  // velocity before the step, for collision reports
  btVector3 stepAngular{0, 0, 0};
  bool hasMove = false;
  bool hasTurn = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  // Settings the Bullet body was last built with.
  float builtMass = -1;
  bool builtKinematic = false;
  bool builtGravity = true;
  int builtConstraints = 0;
  float builtDrag = -1;
  float builtAngularDrag = -1;
  Vector3 pendingVelocity;
  Vector3 pendingAngular;
};

}  // namespace hh

namespace hh {

// Keeps a body's own colliders (its compound and the triggers it carries) out of pairs with each
// other: such pairs are never reported, yet a trigger on a body would meet its compound every step.
struct SameBodyFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// The Bullet world and what it is made of; the world is declared last so it goes first.
struct PhysicsCore {
  SameBodyFilter sameBody;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

}  // namespace hh
