#pragma once
// The chase-camera rig that TruckCam and Orlo_Camera2 share: its fields, view modes and per-frame
// steps. Each rig class instantiates it with its own tuning (chase defaults, drag gain, how the field
// of view is driven), which also gives each class its own CameraMode enum and its own spawn event.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_info.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/camera.h"

namespace hh {

class Rigidbody;
struct Collision;
namespace ui {
struct PointerEventData;
}

// Listener of a rig class's spawn event; gets the object of the rig that was enabled.
using onKivCameraSpawned = std::function<void(GameObject& KivCamera)>;

// The listeners of one rig class in one world (kept in the world's statics, so a class-wide list).
class KivCameraSpawnedEvent {
 public:
  // Returns an id for RemoveListener.
  int AddListener(onKivCameraSpawned listener);
  void RemoveListener(int id);
  size_t listenerCount() const { return listeners_.size(); }
  // Listeners may add or remove listeners while it runs; those changes apply from the next raise.
  void Raise(GameObject& KivCamera) const;

 private:
  struct Entry {
    int id;
    onKivCameraSpawned fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

// Tuning supplies: kTPSDistance, kTPSHeight (chase defaults), kPointerDragDivisor (pixels to orbit
// degrees) and kHoldFieldOfView (true: the early phase pins the field of view at 45; false: it eases
// toward targetFieldOfView).
template <class Tuning>
class CameraRig : public Behaviour {
 public:
  enum class CameraMode { TPS = 0, FPS = 1, WHEEL = 2, FIXED = 3, CINEMATIC = 4, TOP = 5 };
  using onKivCameraSpawned = ::hh::onKivCameraSpawned;

  // ---- scene configuration and state (every field is bound by name) ----
  bool isRendering = true;
  Ref<GameObject> playerCar;
  Ref<Rigidbody> playerRigid;
  float playerSpeed = 0;
  Vector3 playerVelocity;
  Ref<Camera> thisCam;
  Ref<GameObject> pivot;
  CameraMode cameraMode = CameraMode::TPS;
  CameraMode lastCameraMode = CameraMode::TPS;
  bool useOrbitInTPSCameraMode = true;
  bool useOrbitInHoodCameraMode = true;
  bool useOrthoForTopCamera = false;
  bool useOcclusion = true;
  int occlusionLayerMask = ~0;
  bool useAutoChangeCamera = false;
  float autoChangeCameraTimer = 0;
  int cameraSwitchCount = 0;
  Vector3 topCameraAngle{45, 45, 0};
  float distanceOffset = 0;
  float maximumZDistanceOffset = 10;
  float topCameraDistance = 100;
  Vector3 targetPosition;
  int direction = 1;
  float TPSDistance = Tuning::kTPSDistance;
  float TPSHeight = Tuning::kTPSHeight;
  float TPSRotationDamping = 5;
  float TPSTiltMaximum = 15;
  float TPSTiltMultiplier = 2;
  float TPSTiltAngle = 0;
  float TPSYawAngle = 0;
  float TPSPitchAngle = 7;
  float TPSOffsetX = 0;
  float TPSOffsetY = 0.5f;
  bool TPSAutoFocus = true;
  bool TPSAutoReverse = true;
  bool TPSCollision = true;
  Vector3 TPSOffset{0, 0, 0.25f};
  Vector3 TPSStartRotation;
  float targetFieldOfView = 60;
  float TPSMinimumFOV = 50;
  float TPSMaximumFOV = 70;
  float minimumOrtSize = 10;
  float maximumOrtSize = 20;
  Vector3 collisionVector;
  Vector3 collisionPos;
  Quaternion collisionRot;
  Quaternion orbitRotation;
  float orbitX = 0;
  float orbitY = 0;
  float minOrbitY = -20;
  float maxOrbitY = 80;
  float orbitXSpeed = 500;
  float orbitYSpeed = 500;
  float orbitSmooth = 10;
  bool orbitReset = false;
  float orbitResetTimer = 0;
  float oldOrbitX = 0;
  float oldOrbitY = 0;
  Quaternion currentRotation;
  Quaternion wantedRotation;

  // ---- operations ----
  // Re-acquires the current playerCar; the argument is deliberately not taken over.
  void SetTarget(GameObject* player);
  void RemoveTarget();
  // Advances cameraSwitchCount 0..5; the mode itself is left alone.
  void ChangeCamera();
  void ChangeCamera(CameraMode mode) { cameraMode = mode; }
  void ToggleCamera(bool state) { isRendering = state; }
  void OnDrag(const ui::PointerEventData& pointerData);
  void OnDrag(float x, float y);
  void Collision(const ::hh::Collision& collision);
  bool Occluding(Vector3 targetFollow) const;
  Routine AutoFocus();
  Routine AutoFocus(Transform* bounds);
  Routine AutoFocus(Transform* bounds1, Transform* bounds2);
  Routine AutoFocus(Transform* bounds1, Transform* bounds2, Transform* bounds3);

  // The class-wide spawn event of this rig class in this world.
  static KivCameraSpawnedEvent& OnKivCameraSpawned(World& world);

  // ---- engine calls: creation, enable, early phase, late phase ----
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  // One class per rig class, so each gets its own slot in the world's statics.
  struct SpawnEvent : KivCameraSpawnedEvent {};

  bool HasRigParts() const { return thisCam && pivot; }
  bool HasTarget() const { return playerCar && playerRigid; }
  void UpdateFieldOfView(Camera& cam, float dt);
  void GetTarget();
  void ResetCamera();
  void RunMode();
  void TPS();
  void ORBIT();
  void FPS();
  void TOP();
  void OccludeRay(Vector3 targetFollow);
  // Chase view steps 8 and 9: the shake springs back, the pivot eases after it.
  void EaseShake(float dt);
  Routine CountDown(float seconds);
};

// Calls by name pass a rig mode as its number.
template <class Mode>
struct RigModeArgTraits {
  static constexpr Arg::Kind kKind = Arg::Kind::Int;
  static Mode From(const Arg& a) { return static_cast<Mode>(a.kind == Arg::Kind::Float ? int(a.f) : a.i); }
};

}  // namespace hh
