/*
 * Moves an upright capsule through the Bullet world by sweeping it instead of simulating it. Move
 * pushes the capsule out of overlaps, then sweeps up, across and down, and writes the result to
 * the transform. Sweeper runs these tests on the capsule's centre, leaving out the controller's
 * own object. The grounded state one Move ends with decides whether the next may climb a step, and
 * SimpleMove builds its fall speed on it, so calls depend on the ones before.
 */
#include "platform/physics/character_controller.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_internal.h"

namespace hh {

namespace {

constexpr int kSlidePasses = 3;
constexpr int kRecoverPasses = 4;

struct SweepHit {
  float travel = 0;  // how far the capsule may go, skin kept
  bool hit = false;
  Vector3 normal;
};

// Sweeps of the controller's capsule against solid shapes other than itself.
class Sweeper {
 public:
  Sweeper(btCollisionWorld& world, const btConvexShape& shape, const btCollisionObject* self, float skin)
      : world_(world), shape_(shape), self_(self), skin_(skin) {}

  SweepHit Cast(Vector3 from, Vector3 dir, float distance) const {
    SweepHit out{distance, false, {}};
    if (distance <= 0 || dir.sqrMagnitude() == 0) return out;
    // The sweep looks one skin width further and takes it off again, so the capsule stops short of
    // what it hits. With distance 1, skin 0.08 and a hit at fraction 0.5, travel is 1.08 * 0.5 -
    // 0.08 = 0.46. A hit inside the skin gives 0, not a step back.
    const float reach = distance + skin_;
    const btVector3 a = ToBt(from);
    const btVector3 b = ToBt(from + dir * reach);
    Closest cb(self_, a, b);
    cb.m_collisionFilterGroup = physics_group::kQuery;
    cb.m_collisionFilterMask = physics_group::kSolid;
    world_.convexSweepTest(&shape_, btTransform(btQuaternion::getIdentity(), a),
                           btTransform(btQuaternion::getIdentity(), b), cb, 0.0f);
    if (!cb.hasHit()) return out;
    out.hit = true;
    out.travel = std::clamp(reach * cb.m_closestHitFraction - skin_, 0.0f, distance);
    out.normal = FromBt(cb.m_hitNormalWorld).normalized();
    return out;
  }

  // Pushes the capsule out of anything that moved into it.
  Vector3 Recover(Vector3 at) const {
    // Leaving one object can push the capsule into another, so the test repeats from the new
    // position until nothing overlaps or the passes run out.
    for (int pass = 0; pass < kRecoverPasses; ++pass) {
      btCollisionObject probe;
      probe.setCollisionShape(const_cast<btConvexShape*>(&shape_));
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
      Push push(self_, &probe);
      push.m_collisionFilterGroup = physics_group::kQuery;
      push.m_collisionFilterMask = physics_group::kSolid;
      world_.contactTest(&probe, push);
      if (push.shift.fuzzyZero()) break;
      at += FromBt(push.shift);
    }
    return at;
  }

 private:
  static bool Solid(const btCollisionObject* o, const btCollisionObject* self) {
    return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  struct Closest : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    Closest(const btCollisionObject* s, const btVector3& a, const btVector3& b)
        : ClosestConvexResultCallback(a, b), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ClosestConvexResultCallback::needsCollision(proxy) &&
             Solid(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
    }
  };
  struct Push : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    const btCollisionObject* probe;
    btVector3 shift{0, 0, 0};
    Push(const btCollisionObject* s, const btCollisionObject* p) : self(s), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ContactResultCallback::needsCollision(proxy) &&
             Solid(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      if (cp.getDistance() >= 0) return 0;
      // The normal points from the second object towards the first.
      btVector3 n = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
      btVector3 s = n * -cp.getDistance();
      // Keeps the largest push per axis instead of the sum: two contacts with one wall, 0.02 and
      // 0.05 deep along x, move the capsule 0.05, not 0.07.
      for (int i = 0; i < 3; ++i)
        if (std::fabs(s[i]) > std::fabs(shift[i])) shift[i] = s[i];
      return 0;
    }
  };

  btCollisionWorld& world_;
  const btConvexShape& shape_;
  const btCollisionObject* self_;
  float skin_;
};

Vector3 Horizontal(Vector3 v) {
  return {v.x, 0, v.z};
}

}  // namespace

HH_BIND(CharacterController) {
  b.field("height", &CharacterController::height);
  b.field("radius", &CharacterController::radius);
  b.field("slopeLimit", &CharacterController::slopeLimit);
  b.field("stepOffset", &CharacterController::stepOffset);
  b.field("skinWidth", &CharacterController::skinWidth);
  b.field("minMoveDistance", &CharacterController::minMoveDistance);
  b.readonly("isGrounded", [](const CharacterController& c) { return c.isGrounded(); });
  b.readonly("velocity", [](const CharacterController& c) { return c.velocity(); });
}

ShapeKey CharacterController::shapeKey() const {
  return ShapeKey::Of({}, radius, height);
}

// The wider of the x and z scales sets the radius. Bullet's capsule height leaves out the caps, so
// radius 0.5 and height 2 give a cylinder of 1; a height below two radii gives a sphere.
std::unique_ptr<ShapeHolder> CharacterController::BuildShape(Vector3 scale) const {
  float r = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
  float h = std::fabs(height * scale.y);
  if (r <= 0) return nullptr;
  auto holder = std::make_unique<ShapeHolder>();
  holder->shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
  holder->volume = math::kPi * r * r * std::max(0.0f, h - 2 * r) + 4.0f / 3.0f * math::kPi * r * r * r;
  return holder;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  flags_ = CollisionFlags::None;
  const float dt = time().deltaTime;
  Transform& t = transform();
  const Vector3 start = t.position();
  ColliderState& cs = state();
  // Without a simulation or a shape there is nothing to sweep, so the motion is applied unchecked
  // and grounded_ keeps its value.
  if (!cs.physics || !cs.shape) {
    t.SetPosition(start + motion);
    velocity_ = dt > 0 ? motion / dt : Vector3::zero();
    return flags_;
  }
  if (motion.sqrMagnitude() < minMoveDistance * minMoveDistance) {
    velocity_ = Vector3::zero();
    return flags_;
  }
  const Vector3 offset = t.rotation() * center;
  const Sweeper sweep(cs.physics->bullet(), static_cast<const btConvexShape&>(*cs.shape->shape),
                      cs.object.get(), std::max(skinWidth, 0.001f));
  // Least upward part of a normal that counts as ground: 0.707 for 45 degrees, so a 30 degree
  // slope (0.866) is walkable.
  const float walkable = std::cos(slopeLimit * math::kDeg2Rad);
  Vector3 pos = sweep.Recover(start + offset);

  // Up: the rise of a step (when walking) plus any upward motion.
  const Vector3 across = Horizontal(motion);
  // Only a grounded walk gets the step's rise; in the air it would let the capsule climb ledges.
  const float stepUp = across.sqrMagnitude() > 0 && grounded_ ? std::max(stepOffset, 0.0f) : 0.0f;
  const float rise = stepUp + std::max(motion.y, 0.0f);
  SweepHit up = sweep.Cast(pos, Vector3::up(), rise);
  if (up.hit && motion.y > 0 && up.travel < rise) flags_ |= CollisionFlags::Above;
  pos.y += up.travel;
  // The part of the step really climbed, which the downward sweep has to take back.
  const float stepped = std::min(up.travel, stepUp);

  // Across: slide along what is hit; slopes too steep to walk count as walls.
  Vector3 target = pos + across;
  for (int pass = 0; pass < kSlidePasses; ++pass) {
    Vector3 delta = target - pos;
    float length = delta.magnitude();
    if (length < 1e-5f) break;
    SweepHit hit = sweep.Cast(pos, delta / length, length);
    pos += delta / length * hit.travel;
    if (!hit.hit) break;
    Vector3 n = hit.normal;
    if (n.y < walkable) {
      flags_ |= CollisionFlags::Sides;
      // Flattening the normal keeps the slide level, so a steep slope cannot carry the capsule
      // upwards.
      n = Horizontal(n).normalized();
    }
    if (n.sqrMagnitude() == 0) break;
    Vector3 rest = target - pos;
    // Removes the part of the remaining way that runs into the surface: (1, 0, 1) against normal
    // (-1, 0, 0) leaves (0, 0, 1).
    target = pos + (rest - n * Vector3::Dot(rest, n));
  }

  // Down: back over the step's rise and any downward motion, landing on walkable ground.
  float fall = stepped + std::max(-motion.y, 0.0f);
  for (int pass = 0; pass < kSlidePasses && fall > 1e-6f; ++pass) {
    SweepHit down = sweep.Cast(pos, Vector3::down(), fall);
    pos.y -= down.travel;
    fall -= down.travel;
    if (!down.hit) break;
    if (down.normal.y >= walkable) {
      flags_ |= CollisionFlags::Below;
      break;
    }
    // Too steep to stand on: slide down along it.
    flags_ |= CollisionFlags::Sides;
    // With normal (0.8, 0.6, 0) a remaining fall of 1 becomes (0.48, -0.64, 0), a slide of length
    // 0.8.
    Vector3 along = Vector3::ProjectOnPlane(Vector3::down() * fall, down.normal);
    float length = along.magnitude();
    if (length < 1e-5f) break;
    SweepHit slide = sweep.Cast(pos, along / length, length);
    pos += along / length * slide.travel;
    fall = std::max(0.0f, fall - slide.travel);
  }

  t.SetPosition(pos - offset);
  grounded_ = HasFlag(flags_, CollisionFlags::Below);
  // Measured from the real change of position, so blocked motion does not count and a push out of
  // an overlap does.
  velocity_ = dt > 0 ? (t.position() - start) / dt : Vector3::zero();
  return flags_;
}

bool CharacterController::SimpleMove(Vector3 speed) {
  const float dt = time().deltaTime;
  const float g = state().physics ? -state().physics->gravity().y : 9.81f;
  // On the ground the fall speed restarts at one frame's gain, not zero, so Move still sweeps down
  // and finds the floor again. With g 9.81 and dt 0.02 that is 0.196; in the air it grows by as
  // much each frame.
  fallSpeed_ = grounded_ ? g * dt : fallSpeed_ + g * dt;
  Move(Horizontal(speed) * dt + Vector3::down() * (fallSpeed_ * dt));
  return grounded_;
}

}  // namespace hh
