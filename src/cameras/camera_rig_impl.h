/*
 * Drives a camera that follows a truck, in two phases per frame. Update finds the target, samples
 * its velocity and moves the field of view; LateUpdate then runs the step for the current mode,
 * which reads those samples to place the rig and pivot. Drags and collisions only change stored
 * angles, shake offsets and the wanted field of view, and the pose follows when a later step reads
 * them. The rig's transform carries the follow pose, while the pivot's local pose carries the
 * shake or the top view's distance, so shake does not disturb the follow calculation.
 */
#pragma once
// Bodies of CameraRig. Included only by the .cpp of each rig class, which instantiates it once.
#include <algorithm>
#include <cmath>

#include "cameras/camera_rig.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/pointer_events.h"

namespace hh {

// ---- operations ----

template <class Tuning>
void CameraRig<Tuning>::SetTarget(GameObject*) {
  GetTarget();
}

template <class Tuning>
void CameraRig<Tuning>::RemoveTarget() {
  transform().SetParent(nullptr, true);
  // With both references cleared HasTarget fails, so LateUpdate idles and Update retries
  // GetTarget, which returns at once until playerCar is set again.
  playerCar.reset();
  playerRigid.reset();
}

template <class Tuning>
void CameraRig<Tuning>::ChangeCamera() {
  cameraSwitchCount += 1;
  if (cameraSwitchCount > 5) cameraSwitchCount = 0;
}

template <class Tuning>
void CameraRig<Tuning>::OnDrag(const ui::PointerEventData& pointerData) {
  // Only the angles move here; ORBIT later clamps orbitY and eases the view toward them.
  orbitX += pointerData.delta.x * orbitXSpeed / Tuning::kPointerDragDivisor;
  orbitY -= pointerData.delta.y * orbitYSpeed / Tuning::kPointerDragDivisor;
  orbitResetTimer = 0;
}

template <class Tuning>
void CameraRig<Tuning>::OnDrag(float x, float y) {
  // The divisor is fixed at 10 whatever the tuning: with the default speed of 500, an x of 0.1
  // turns the orbit 5 degrees.
  orbitX += x * orbitXSpeed / 10;
  orbitY -= y * orbitYSpeed / 10;
  orbitResetTimer = 0;
}

template <class Tuning>
void CameraRig<Tuning>::Collision(const ::hh::Collision& collision) {
  if (!enabled() || !isRendering || cameraMode != CameraMode::TPS || !TPSCollision) return;
  if (collision.contactCount <= 0 || !thisCam) return;
  const Transform& rig = transform();
  const Vector3 rv = collision.relativeVelocity;
  const Vector3 n = collision.contacts[0].normal;
  // Bumps along the view's up axis (landing, kerbs) would only shake the picture up and down.
  const Vector3 v = rv * (1 - std::fabs(Vector3::Dot(rig.up(), n)));
  const float speed = v.magnitude();
  const Vector3 u = speed > 0.00001f ? v / speed : Vector3::zero();
  // Tests only the part of the speed that runs along the contact normal, so a scrape is ignored: 9
  // at a dot product of 0.5 gives 4.5, below the limit of 5.
  if (speed * std::fabs(Vector3::Dot(n, u)) < 5) return;
  // With the rig aligned to the world axes, a head-on relative velocity of (0, 0, -9) gives a
  // vector of (0, 0, -0.3). From rest that sets collisionPos to z 1.5 and collisionRot to 3
  // degrees of pitch, and the wanted field of view drops by 9 until TPS recomputes it.
  collisionVector = rig.InverseTransformDirection(v) / 30;
  collisionPos = collisionPos - 5 * collisionVector;
  collisionRot = Quaternion::Euler(-10 * collisionVector.z, -10 * collisionVector.y, -10 * collisionVector.x);
  targetFieldOfView = thisCam->fieldOfView - std::min(rv.magnitude(), 15.0f);
}

template <class Tuning>
bool CameraRig<Tuning>::Occluding(Vector3) const {
  return false;
}

template <class Tuning>
Routine CameraRig<Tuning>::AutoFocus() {
  return CountDown(3);
}
template <class Tuning>
Routine CameraRig<Tuning>::AutoFocus(Transform*) {
  return CountDown(3);
}
template <class Tuning>
Routine CameraRig<Tuning>::AutoFocus(Transform*, Transform*) {
  return CountDown(3);
}
template <class Tuning>
Routine CameraRig<Tuning>::AutoFocus(Transform*, Transform*, Transform*) {
  return CountDown(5);
}

template <class Tuning>
Routine CameraRig<Tuning>::CountDown(float seconds) {
  // Counts scaled frame by frame from deltaTime; a duration of zero or less finishes without
  // waiting for a frame.
  float timer = seconds;
  while (timer > 0) {
    timer -= time().deltaTime;
    co_await NextFrame{};
  }
}

template <class Tuning>
KivCameraSpawnedEvent& CameraRig<Tuning>::OnKivCameraSpawned(World& world) {
  return world.Statics<SpawnEvent>();
}

// ---- engine calls ----

template <class Tuning>
void CameraRig<Tuning>::Awake() {
  thisCam = GetComponentInChildren<Camera>(true);
  // Without a camera HasRigParts stays false, and both frame phases return early.
  if (!thisCam) return;
  GameObject& marker = world().CreateObject("Camera Direction", &thisCam->transform());
  marker.transform().SetLocalPosition({0, 0, 10});
  marker.transform().SetLocalRotation(Quaternion::identity());
}

template <class Tuning>
void CameraRig<Tuning>::OnEnable() {
  KivCameraSpawnedEvent& spawned = OnKivCameraSpawned(world());
  if (spawned.listenerCount() > 0) spawned.Raise(gameObject());
}

template <class Tuning>
void CameraRig<Tuning>::Update() {
  if (!HasRigParts()) return;
  Camera& cam = *thisCam;
  GameObject& camObject = cam.gameObject();
  if (!isRendering) {
    // Sampling stops along with the picture, so playerSpeed and playerVelocity keep their last
    // values until rendering resumes.
    if (camObject.activeInHierarchy()) camObject.SetActive(false);
    return;
  }
  if (!camObject.activeInHierarchy()) camObject.SetActive(true);
  if (!HasTarget()) {
    GetTarget();
    return;
  }
  const float dt = time().deltaTime;
  const Vector3 velocity = playerRigid->velocity();
  // World Z on purpose: pitch, field of view and top view react to travel along the map's Z axis.
  playerSpeed = math::Lerp(playerSpeed, velocity.z, 5 * dt);
  playerVelocity = playerCar->transform().InverseTransformDirection(velocity);
  UpdateFieldOfView(cam, dt);
}

template <class Tuning>
void CameraRig<Tuning>::UpdateFieldOfView(Camera& cam, float dt) {
  // A rig that holds its field of view ignores targetFieldOfView here, so the collision dip shows
  // only in the easing variant.
  if constexpr (Tuning::kHoldFieldOfView) {
    cam.fieldOfView = 45;
  } else {
    // The clamp stops a long frame from overshooting: a dt of 0.5 would otherwise apply 2.5 times
    // the gap. At 0.02, going from 50 toward 60 adds 1.
    cam.fieldOfView += (targetFieldOfView - cam.fieldOfView) * math::Clamp01(5 * dt);
  }
}

template <class Tuning>
void CameraRig<Tuning>::LateUpdate() {
  if (!HasRigParts() || !HasTarget() || !playerCar->activeSelf()) return;
  RunMode();
  // The new mode has run once; now start it from a clean rig.
  if (cameraMode != lastCameraMode) ResetCamera();
  // Must follow the comparison above, or a mode change would go unnoticed and the rig would not be
  // reset.
  lastCameraMode = cameraMode;
  autoChangeCameraTimer += time().deltaTime;
  // The timer also runs while the option is off, so switching it on after 10 seconds triggers a
  // step on that frame.
  if (autoChangeCameraTimer > 10 && useAutoChangeCamera) {
    autoChangeCameraTimer = 0;
    ChangeCamera();
  }
}

// ---- steps ----

template <class Tuning>
void CameraRig<Tuning>::GetTarget() {
  if (!playerCar) return;
  if (TPSAutoFocus) StartCoroutine(AutoFocus());
  playerRigid = playerCar->GetComponent<Rigidbody>();
  // Comes after the new target is stored and clears any shake and tilt left from the previous one.
  ResetCamera();
}

template <class Tuning>
void CameraRig<Tuning>::ResetCamera() {
  if (!HasRigParts()) return;
  TPSTiltAngle = 0;
  collisionPos = Vector3::zero();
  collisionRot = Quaternion::identity();
  Transform& cam = thisCam->transform();
  cam.SetLocalPosition(Vector3::zero());
  cam.SetLocalRotation(Quaternion::identity());
  pivot->transform().SetLocalPosition(collisionPos);
  pivot->transform().SetLocalRotation(collisionRot);
  // Yaw comes from y and pitch from x. orbitRotation is left alone, so ORBIT eases to these angles
  // instead of jumping.
  orbitX = TPSStartRotation.y;
  orbitY = TPSStartRotation.x;
  // The start angles apply once.
  if (!(TPSStartRotation == Vector3::zero())) TPSStartRotation = Vector3::zero();
  thisCam->orthographic = false;
}

template <class Tuning>
void CameraRig<Tuning>::RunMode() {
  switch (cameraMode) {
    case CameraMode::TPS:
      TPS();
      if (useOrbitInTPSCameraMode) ORBIT();
      break;
    case CameraMode::FPS:
      FPS();
      if (useOrbitInHoodCameraMode) ORBIT();
      break;
    case CameraMode::TOP:
      TOP();
      break;
    case CameraMode::WHEEL:
    case CameraMode::FIXED:
    case CameraMode::CINEMATIC:
      break;  // the view stays where the last mode left it
  }
}

template <class Tuning>
void CameraRig<Tuning>::TPS() {
  const float dt = time().deltaTime;
  const Transform& truck = playerCar->transform();
  Transform& rig = transform();
  const Vector3 truckPos = truck.position();
  const Quaternion truckRot = truck.rotation();

  wantedRotation = truckRot;
  // The 0-degree turn of the forward direction is the identity, so only reversing multiplies.
  if (TPSAutoReverse && direction != 1)
    wantedRotation = truckRot * Quaternion::AngleAxis(180.0f, Vector3::up());
  // No easing while the game starts up, so the first view is already behind the truck.
  if (time().time > 1.0) {
    // The exponential keeps the easing speed independent of frame rate; damping 5 with a dt of
    // 0.02 covers about 9.5 percent of the turn.
    currentRotation =
        Quaternion::Lerp(currentRotation, wantedRotation, 1 - std::exp(-TPSRotationDamping * dt));
  } else {
    currentRotation = wantedRotation;
  }

  const float vx = playerVelocity.x;
  // Sideways speed sets the lean: a vx of -10 gives 2 * Lerp(0, 15, 0.2) = 6, which the roll below
  // applies as -6 degrees.
  TPSTiltAngle = TPSTiltMultiplier *
                 math::Lerp(0.0f, TPSTiltMaximum * math::Clamp(-vx, -1.0f, 1.0f), std::fabs(vx) / 50);

  // ORBIT runs after this step, so orbitRotation is the value from the previous frame. It swings
  // the chase point around the truck while the view still aims at the truck.
  const Vector3 back = (currentRotation * orbitRotation) * Vector3::forward();
  const float kmh = playerRigid->velocity().magnitude() * 3.6f;
  // The camera sinks as speed rises: a TPSHeight of 2 becomes 1.75 at 50 km/h.
  const float height = TPSHeight * math::Lerp(1.0f, 0.75f, kmh / 100);
  targetPosition = truckPos - back * TPSDistance + Vector3::up() * height;

  // Look at the truck from the chase point, shift along the view's own axes, then pitch and roll;
  // the pose is worked out here and written to the rig once.
  Vector3 lookPoint = truckPos;
  if (!(TPSOffset == Vector3::zero())) lookPoint += truckRot * TPSOffset;
  const Vector3 toLook = lookPoint - targetPosition;
  // A chase point on top of the look point has no direction to face, so the current rotation is
  // kept.
  const Quaternion look = toLook.sqrMagnitude() < math::kZeroSqr
                              ? rig.rotation()
                              : Quaternion::LookRotation(toLook, Vector3::up());
  const Vector3 shifted = targetPosition + look * Vector3(TPSOffsetX, TPSOffsetY, 0);
  const float pitch = TPSPitchAngle * math::Lerp(1.0f, 0.75f, playerSpeed / 100);
  const float roll = TPSYawAngle + math::Clamp(-TPSTiltAngle, -TPSTiltMaximum, TPSTiltMaximum);
  rig.SetPositionAndRotation(shifted, look * Quaternion::Euler(pitch, 0, roll));

  EaseShake(dt);
  targetFieldOfView = math::Lerp(TPSMinimumFOV, TPSMaximumFOV, std::fabs(playerSpeed) / 150);
  // Has to come last, because it tests and corrects the position written above.
  if (useOcclusion) OccludeRay(truckPos);
}

template <class Tuning>
void CameraRig<Tuning>::EaseShake(float dt) {
  // Two easings in series make the kick swell and then fade: at a dt of 0.02 the offset keeps 90
  // percent of itself while the pivot closes 20 percent of its gap to it.
  collisionPos = Vector3::Lerp(collisionPos, Vector3::zero(), 5 * dt);
  if (dt != 0) collisionRot = Quaternion::Lerp(collisionRot, Quaternion::identity(), 5 * dt);
  Transform& p = pivot->transform();
  p.SetLocalPosition(Vector3::Lerp(p.localPosition(), collisionPos, 10 * dt));
  p.SetLocalRotation(Quaternion::Lerp(p.localRotation(), collisionRot, 10 * dt));
}

template <class Tuning>
void CameraRig<Tuning>::ORBIT() {
  const float dt = time().deltaTime;
  orbitY = math::Clamp(orbitY, minOrbitY, maxOrbitY);
  // One wrap each way per frame: a far-out angle comes back over several frames.
  if (orbitX < -360) orbitX += 360;
  if (orbitX > 360) orbitX -= 360;
  orbitRotation = Quaternion::Lerp(orbitRotation, Quaternion::Euler(orbitY, orbitX, 0), orbitSmooth * dt);
  // A changed angle restarts the two-second hold, which delays the automatic recentring below.
  if (orbitX != oldOrbitX) {
    oldOrbitX = orbitX;
    orbitResetTimer = 2;
  }
  if (orbitY != oldOrbitY) {
    oldOrbitY = orbitY;
    orbitResetTimer = 2;
  }
  if (orbitResetTimer > 0) orbitResetTimer -= dt;
  // Only the target angles snap to zero; orbitRotation eases back over the following frames.
  if (orbitReset && orbitResetTimer <= 0 && playerSpeed >= 200) {
    orbitX = 0;
    orbitY = 0;
  }
}

template <class Tuning>
void CameraRig<Tuning>::FPS() {
  Transform& rig = transform();
  // The orbit is applied in the truck's own frame, so a drag looks around relative to the cab. A
  // dt of 0.01 covers half of the remaining turn.
  const Quaternion wanted = playerCar->transform().rotation() * orbitRotation;
  rig.SetRotation(Quaternion::Lerp(rig.rotation(), wanted, 50 * time().deltaTime));
}

template <class Tuning>
void CameraRig<Tuning>::TOP() {
  Camera& cam = *thisCam;
  const Transform& truck = playerCar->transform();
  Transform& rig = transform();
  cam.orthographic = useOrthoForTopCamera;
  const float t = std::min(std::fabs(playerSpeed) / 100, 1.0f);
  distanceOffset = maximumZDistanceOffset * t;
  // One value serves both projections: it is used directly as the orthographic size and, in a rig
  // that eases its field of view, as the target for perspective. A playerSpeed of 50 gives 15 with
  // the default sizes.
  targetFieldOfView = math::Lerp(minimumOrtSize, maximumOrtSize, t);
  cam.orthographicSize = targetFieldOfView;
  targetPosition = truck.position() + (truck.rotation() * Vector3::forward()) * distanceOffset;
  rig.SetPosition(targetPosition);
  rig.SetRotation(Quaternion::Euler(topCameraAngle));
  // The rig sits at the aimed point, and the pivot backs off along the tilted view axis.
  // ResetCamera undoes this when the mode changes.
  pivot->transform().SetLocalPosition({0, 0, -topCameraDistance});
}

template <class Tuning>
void CameraRig<Tuning>::OccludeRay(Vector3 targetFollow) {
  Physics* physics = PhysicsOf(world());
  if (!physics) return;
  Transform& rig = transform();
  RaycastHit hit;
  if (!physics->Linecast(targetFollow, rig.position(), hit, occlusionLayerMask)) return;
  // A trigger in the way (a zone, a gate sensor) hides nothing; no second cast is made past it.
  if (!hit.collider || hit.collider->isTrigger) return;
  // The line starts at the truck's position, so its own colliders can be hit and must not pull the
  // camera in.
  if (hit.collider->transform().IsChildOf(playerCar->transform())) return;
  // The 0.2 along the normal keeps the rig off the surface it was moved to.
  rig.SetPosition(hit.point + hit.normal * 0.2f);
}

}  // namespace hh
