#pragma once
// A walking capsule moved by code, not by forces: Move sweeps it through the world, sliding along
// walls, climbing steps up to stepOffset and keeping to slopes up to slopeLimit. It stays upright.
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace hh {

class CharacterController : public Collider {
  HH_CLASS(CharacterController, Collider)

 public:
  CharacterController() = default;
  CharacterController(const CharacterController& o)
      : Collider(o),
        height(this, o.height),
        radius(this, o.radius),
        slopeLimit(o.slopeLimit),
        stepOffset(o.stepOffset),
        skinWidth(o.skinWidth),
        minMoveDistance(o.minMoveDistance) {}

  ColliderSetting<float> height{this, 2.0f};
  ColliderSetting<float> radius{this, 0.5f};
  float slopeLimit = 45.0f;  // degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;
  float minMoveDistance = 0.001f;

  // Moves by motion (metres) now; returns what was touched.
  CollisionFlags Move(Vector3 motion);
  // Walks at speed (metres per second, horizontal) for this frame's delta time, with gravity.
  bool SimpleMove(Vector3 speed);
  bool isGrounded() const { return grounded_; }
  Vector3 velocity() const { return velocity_; }
  CollisionFlags collisionFlags() const { return flags_; }

  ShapeKey shapeKey() const override;
  std::unique_ptr<ShapeHolder> BuildShape(Vector3 lossyScale) const override;
  bool standalone() const override { return true; }

 private:
  bool grounded_ = false;
  Vector3 velocity_;
  float fallSpeed_ = 0;
  CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace hh
