#pragma once
// The truck's coupling (fifth wheel or hitch), on the truck or a child of it at the coupling point.
// Attach hooks the trailer on when its coupling point lies within attachDistance, with a Bullet
// joint between the two bodies that turns freely about the coupling point up to a fold, nod and lean
// limit; Detach lets it go. A coupled trailer brakes with the
// truck.
#include <memory>

#include "platform/core/behaviour.h"

class btConeTwistConstraint;

namespace hh {

class Physics;
class Rigidbody;
class Trailer;

class TrailerCoupling : public Behaviour {
  HH_CLASS(TrailerCoupling, Behaviour)

 public:
  TrailerCoupling();
  TrailerCoupling(const TrailerCoupling& other);
  ~TrailerCoupling() override;

  Ref<Trailer> trailer;         // the trailer to hook; unset: the nearest one in reach
  float attachDistance = 1.5f;  // metres between the two coupling points
  // How far the trailer may turn against the truck, from where it stood when hooked on: about the
  // upright (folding: past this it would swing through the cab), nodding over crests, and leaning.
  float maxFoldDegrees = 80;
  float maxNodDegrees = 30;
  float maxLeanDegrees = 20;
  bool attachOnStart = true;  // hook the trailer in reach as soon as both are there

  bool attached() const { return joint_.constraint != nullptr; }
  // The coupled trailer, or null.
  Trailer* coupledTrailer() const { return attached() ? trailer.get() : nullptr; }

  void Attach();
  void Detach();
  void ToggleAttach();
  // Attaches when attachOnStart asks for it and the coupling has not had its first run yet (a trailer
  // that appears after the truck offers itself this way, before any physics step can push the two
  // apart).
  void AttachIfWaiting();

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  // The live joint and what it was built between; never copied.
  struct Joint {
    std::unique_ptr<btConeTwistConstraint> constraint;
    Physics* physics = nullptr;
    Ref<Rigidbody> truck;
    Ref<Rigidbody> trailer;
    void* truckBody = nullptr;
    void* trailerBody = nullptr;
    Vector3 truckCenter;
    Vector3 trailerCenter;
  };
  Trailer* FindTrailerInReach() const;
  bool InReach(const Trailer& t) const;
  bool JointStillValid() const;
  void Hook(Trailer& t, Rigidbody& truckBody, Rigidbody& trailerBody, Physics& physics);
  void Unhook();

  Joint joint_;
  struct Once {
    bool started = false;
    Once() = default;
    Once(const Once&) {}
    Once& operator=(const Once&) { return *this; }
  };
  Once once_;
};

}  // namespace hh
