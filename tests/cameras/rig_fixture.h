#pragma once
// A truck with a rigid body and a camera rig (root, pivot, camera) in a world stepped by hand. Without a
// physics system the truck stays where the test puts it and its velocity is whatever the test sets.
#include <gtest/gtest.h>

#include <cmath>

#include "cameras/orlo_camera2.h"
#include "cameras/truck_cam.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace hh::test {

inline constexpr double kFrame = 1.0 / 60.0;

inline WorldOptions QuietWorld() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-4f) {
  if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ToString(a) << " vs " << ToString(b);
}

// Same rotation within tol degrees.
inline ::testing::AssertionResult Near(Quaternion a, Quaternion b, float tol = 0.01f) {
  const float angle = Quaternion::Angle(a, b);
  if (angle <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ToString(a) << " vs " << ToString(b) << " (" << angle << " deg)";
}

template <class Rig>
struct RigScene {
  enum class Sim { None, StillTruck, MovingTruck };
  explicit RigScene(Sim sim = Sim::None) {
    if (sim != Sim::None) w.AddSystem<Physics>();
    truck = &w.CreateObject("Truck");
    body = &truck->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->isKinematic = sim == Sim::StillTruck;
    root = &w.CreateObject("Rig");
    pivot = &w.CreateObject("Pivot", &root->transform());
    camObject = &w.CreateObject("Camera", &pivot->transform());
    cam = &camObject->AddComponent<Camera>();
    rig = &root->AddComponent<Rig>();
    rig->pivot = pivot;
    rig->playerCar = truck;
  }

  // Frames of 1/60 s; the first one acquires the target.
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) w.Tick(dt);
  }
  // Past the first second, so the chase heading eases.
  void PastStartUp() {
    while (w.time.time <= 1.05) w.Tick(kFrame);
  }
  Transform& rigT() const { return root->transform(); }

  World w{QuietWorld()};
  GameObject* truck = nullptr;
  Rigidbody* body = nullptr;
  GameObject* root = nullptr;
  GameObject* pivot = nullptr;
  GameObject* camObject = nullptr;
  Camera* cam = nullptr;
  Rig* rig = nullptr;
};

}  // namespace hh::test
