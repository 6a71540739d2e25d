/*
 * Builds the scene the vehicle tests drive in, from box colliders, rigid bodies and wheel
 * components, and measures the truck's progress in it. The constructor lays the ground and creates
 * the input object, which BuildTruck then connects to the truck; BuildTruck in turn creates the
 * coupling that BuildTrailer needs. The builders leave pointers in the fixture for the tests and
 * for TimeTo, which advances the world itself while it measures.
 */
#include "vehicle/vehicle_scene.h"

#include <cmath>

namespace hh::test {

HH_BIND(ScriptedInput) {}

VehicleScene::VehicleScene() {
  GameObject& ground = world.CreateObject("Ground");
  // Half the slab's thickness down, so its top face lies at y = 0.
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
  GameObject& controls = world.CreateObject("Controls");
  input = &controls.AddComponent<ScriptedInput>();
}

VehicleWheel& VehicleScene::Wheel(Transform& parent, const std::string& name, Vector3 at, bool steered,
                                  bool powered) {
  GameObject& o = world.CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  VehicleWheel& w = o.AddComponent<VehicleWheel>();
  w.steered = steered;
  w.powered = powered;
  // The handbrake acts on the driven wheels; the trailer's wheels are all unpowered and so get
  // none here.
  w.handbrake = powered;
  return w;
}

VehicleController& VehicleScene::BuildTruck(Vector3 at) {
  GameObject& root = world.CreateObject("Truck");
  root.SetTag("Vehicle");
  root.transform().SetPosition(at);
  GameObject& frame = world.CreateObject("Frame", &root.transform());
  frame.transform().SetLocalPosition({0, 1.05f, 0});
  frame.AddComponent<BoxCollider>().size = {2.4f, 0.4f, 6.6f};
  GameObject& cab = world.CreateObject("Cab", &root.transform());
  cab.transform().SetLocalPosition({0, 2.9f, 2.2f});
  cab.AddComponent<BoxCollider>().size = {2.4f, 1.9f, 2.0f};
  Rigidbody& rb = root.AddComponent<Rigidbody>();
  rb.mass = 9000;
  rb.SetCenterOfMass({0, 1.1f, 0.4f});
  const float x = 1.05f, y = 0.52f;
  for (float side : {-1.0f, 1.0f}) {
    const char* s = side < 0 ? "L" : "R";
    Wheel(root.transform(), std::string("wheel0") + s, {side * x, y, 2.3f}, true, false);
    Wheel(root.transform(), std::string("wheel1") + s, {side * x, y, -1.2f}, false, true);
    Wheel(root.transform(), std::string("wheel2") + s, {side * x, y, -2.5f}, false, true);
  }
  fuel = &root.AddComponent<FuelModule>();
  truck = &root.AddComponent<VehicleController>();
  if (input) truck->inputSource = Ref<GameObject>(&input->gameObject());
  GameObject& fifth = world.CreateObject("Coupling", &root.transform());
  // Midway between the rear axles at -1.2 and -2.5.
  fifth.transform().SetLocalPosition({0, 1.35f, -1.85f});
  coupling = &fifth.AddComponent<TrailerCoupling>();
  return *truck;
}

Trailer& VehicleScene::BuildTrailer() {
  const Vector3 kingpin{0, 1.35f, 5.6f};
  // Read without a check, so the truck must exist. With the truck at the origin the pin is at z =
  // -1.85 and the trailer's root lands at z = -1.85 - 5.6 = -7.45. No rotation is applied, so the
  // truck must still face +Z.
  const Vector3 pin = coupling->transform().position();
  GameObject& root = world.CreateObject("Trailer");
  root.SetTag("Trailer");
  root.transform().SetPosition(pin - kingpin);
  GameObject& deck = world.CreateObject("Deck", &root.transform());
  deck.transform().SetLocalPosition({0, 1.85f, 0});
  deck.AddComponent<BoxCollider>().size = {2.5f, 1.0f, 12.5f};
  // Landing legs, clear of the ground while coupled; uncoupled the nose rests on them.
  GameObject& legs = world.CreateObject("Legs", &root.transform());
  // The underside is at 0.36 - 0.25 = 0.11 m above the ground.
  legs.transform().SetLocalPosition({0, 0.36f, 3.8f});
  legs.AddComponent<BoxCollider>().size = {2.2f, 0.5f, 0.3f};
  Rigidbody& rb = root.AddComponent<Rigidbody>();
  rb.mass = 6000;
  rb.SetCenterOfMass({0, 1.6f, 0});
  const float x = 1.05f, y = 0.52f;
  for (float side : {-1.0f, 1.0f}) {
    const char* s = side < 0 ? "L" : "R";
    Wheel(root.transform(), std::string("wheel0") + s, {side * x, y, -3.8f}, false, false);
    Wheel(root.transform(), std::string("wheel1") + s, {side * x, y, -5.1f}, false, false);
  }
  trailer = &root.AddComponent<Trailer>();
  trailer->couplingPoint = kingpin;
  return *trailer;
}

// Returns 0 without a tick if the truck is already fast enough; a return equal to the limit means
// it never got there.
double VehicleScene::TimeTo(float kmh, double limitSeconds) {
  const int limit = int(limitSeconds * 60);
  for (int i = 0; i < limit; ++i) {
    if (truck->speedKmh() >= kmh) return double(i) / 60;
    world.Tick(kFrame);
  }
  return limitSeconds;
}

// 0 faces +Z and positive turns towards +X, so facing +X gives 90. The result stays within -180 to
// 180, and pitch is ignored.
float VehicleScene::HeadingDegrees(const Transform& t) const {
  const Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * math::kRad2Deg;
}

}  // namespace hh::test
