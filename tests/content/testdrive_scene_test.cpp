// What the TestDrive scene holds, and that its truck drives from the HUD.
#include <gtest/gtest.h>

#include <vector>

#include "cameras/truck_cam.h"
#include "content/testdrive_fixture.h"
#include "driving/carrying_zone.h"
#include "driving/mobile_vehicle_input_provider.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_scene.h"
#include "platform/ui/event_system.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/mobile_input_button.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/trailer_coupling.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh::test {
namespace {

TEST_F(TestDriveScene, TruckIsTheVehicleWithItsBodyColliderAndFuel) {
  GameObject* truck = world.FindWithTag("Vehicle");
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(world.PathOf(*truck), "Truck");
  EXPECT_NE(truck->GetComponent<VehicleController>(), nullptr);
  EXPECT_NE(truck->GetComponent<FuelModule>(), nullptr);
  ASSERT_NE(truck->GetComponent<Rigidbody>(), nullptr);
  // A kinematic body would ignore the forces of driving, so the truck has to be a dynamic one.
  EXPECT_FALSE(truck->GetComponent<Rigidbody>()->isKinematic);
  GameObject* body = world.FindByPath("Truck/Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->tag(), "Body");
  ASSERT_NE(body->GetComponent<BoxCollider>(), nullptr);
  EXPECT_FALSE(body->GetComponent<BoxCollider>()->isTrigger);
}

TEST_F(TestDriveScene, TrailerCarriesLogsInItsLoadZoneAndIsCoupled) {
  GameObject* trailer = world.FindByPath("Trailer");
  ASSERT_NE(trailer, nullptr);
  EXPECT_EQ(trailer->tag(), "Trailer");
  EXPECT_NE(trailer->GetComponent<Trailer>(), nullptr);
  GameObject* zone = world.FindByPath("Trailer/LoadZone");
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->tag(), "Trailer");
  EXPECT_NE(zone->GetComponent<SetWoodChild>(), nullptr);
  ASSERT_NE(zone->GetComponent<BoxCollider>(), nullptr);
  EXPECT_TRUE(zone->GetComponent<BoxCollider>()->isTrigger);
  // Coupling is checked after three frames, not straight after loading, because the scene's
  // components need to run before the trailer can be attached.
  Frames(3);
  TrailerCoupling* coupling = world.FindByPath("Truck/Coupling")->GetComponent<TrailerCoupling>();
  ASSERT_NE(coupling, nullptr);
  EXPECT_TRUE(coupling->attached()) << "the kingpin starts on the coupling";
}

TEST_F(TestDriveScene, LogsAreLooseBodiesAndTheBucketHoldsOne) {
  std::vector<GameObject*> logs;
  world.FindGameObjectsWithTag("wood", logs);
  // The upper bound matters as well as the lower: extra objects tagged as wood would be taken for
  // logs by the checks below.
  ASSERT_GE(logs.size(), 5u);
  ASSERT_LE(logs.size(), 7u);
  for (GameObject* log : logs) {
    ASSERT_NE(log->GetComponent<Rigidbody>(), nullptr) << log->name();
    EXPECT_FALSE(log->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_NE(log->GetComponent<CapsuleCollider>(), nullptr);
  }
  GameObject* bucket = world.FindByPath("LoaderBucket");
  ASSERT_NE(bucket, nullptr);
  // The bucket is kinematic, unlike the logs, so the log's weight cannot push it down.
  EXPECT_TRUE(bucket->GetComponent<Rigidbody>()->isKinematic);
  GameObject* zone = world.FindByPath("LoaderBucket/Zone");
  ASSERT_NE(zone, nullptr);
  EXPECT_NE(zone->GetComponent<SetKepceParent>(), nullptr);
  // One second for the loose logs to come to rest and for the bucket's zone to take hold of its
  // log.
  Frames(60);
  // The path is itself the check: BucketLog is found here only once it has become a child of the
  // zone.
  GameObject* held = world.FindByPath("LoaderBucket/Zone/BucketLog");
  EXPECT_NE(held, nullptr) << "the log resting in the bucket is carried by it";
  for (GameObject* log : logs) {
    // The tag also covers logs that rest higher up, such as BucketLog, so the height limit applies
    // only to those named exactly Log.
    if (log->name() != "Log") continue;
    EXPECT_LT(log->transform().position().y, 0.6f) << "loose logs lie on the ground";
  }
}

TEST_F(TestDriveScene, CameraFollowsTheTruckAndTheSunShines) {
  Camera* main = MainCamera(world);
  ASSERT_NE(main, nullptr);
  // The rig may sit on the camera's own object or on one above it, so the search goes up the
  // parents.
  TruckCam* rig = main->GetComponentInParent<TruckCam>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->playerCar.get(), world.FindWithTag("Vehicle"));
  // Half a second lets the camera settle behind the truck before its distance and height are
  // measured.
  Frames(30);
  const Vector3 truck = world.FindWithTag("Vehicle")->transform().position();
  EXPECT_LT(Vector3::Distance(main->transform().position(), truck), 25.0f);
  EXPECT_GT(main->transform().position().y, truck.y + 2) << "looking down from behind";
  ASSERT_NE(world.GetSystem<RenderScene>(), nullptr);
  Light* sun = world.GetSystem<RenderScene>()->Sun();
  ASSERT_NE(sun, nullptr);
  // For a unit direction, y below -0.5 means the light falls at more than 30 degrees below the
  // horizontal.
  EXPECT_LT(sun->direction().y, -0.5f) << "shining down";
  EXPECT_NE(world.GetSystem<ui::EventSystem>(), nullptr);
}

TEST_F(TestDriveScene, HudHoldsTheDrivingControls) {
  for (const char* path :
       {"Canvas/ControlPanel/Pedal", "Canvas/ControlPanel/Handbrake", "Canvas/ControlPanel/Horn",
        "Canvas/ControlPanel/SteerButtons/SteerLeft", "Canvas/ControlPanel/SteerButtons/SteerRight"}) {
    GameObject* o = world.FindByPath(path);
    ASSERT_NE(o, nullptr) << path;
    EXPECT_NE(o->GetComponent<MobileInputButton>(), nullptr) << path;
  }
  // These controls work through other components than the button, so only their presence is
  // checked.
  for (const char* path :
       {"Canvas/ControlPanel/SteeringWheelGroup/SteeringWheel", "Canvas/ControlPanel/GearLever",
        "Canvas/ControlPanel/CameraButton", "Canvas/Gauges/FuelGauge/Fill", "Canvas/Gauges/Speedometer",
        "Canvas/DrivingInput"})
    EXPECT_NE(world.FindByPath(path), nullptr) << path;
  // The choice between wheel and buttons is read after two frames, once the HUD's start code has
  // run. The hidden button group can still be found by path, which lets the last check ask whether
  // it is active.
  Frames(2);
  EXPECT_TRUE(world.FindByPath("Canvas/ControlPanel/SteeringWheelGroup")->activeInHierarchy())
      << "no saved control mode: the wheel";
  EXPECT_FALSE(world.FindByPath("Canvas/ControlPanel/SteerButtons")->activeInHierarchy());
}

TEST_F(TestDriveScene, PedalDrivesTheTruckForwardTowingTheTrailer) {
  // Half a second for truck and trailer to settle, so that the start positions do not include the
  // drop onto the wheels.
  Frames(30);
  GameObject& truck = *world.FindWithTag("Vehicle");
  GameObject& trailer = *world.FindByPath("Trailer");
  const Vector3 truckStart = truck.transform().position(), trailerStart = trailer.transform().position();
  // The pedal is held for the whole 4 seconds, 240 frames, and both readings are taken before it
  // is released. A status other than 0 means a command did not run, and the script's output is
  // then shown.
  ASSERT_EQ(Play("press Canvas/ControlPanel/Pedal\nwait 4\nget Truck VehicleController.speedKmh\n"
                 "print-text Canvas/Gauges/Speedometer/Value\nrelease Canvas/ControlPanel/Pedal\n"),
            0)
      << out.str();
  const Vector3 moved = truck.transform().position() - truckStart;
  EXPECT_GT(moved.z, 5.0f) << out.str();
  EXPECT_LT(std::abs(moved.x), 1.0f) << "straight ahead";
  EXPECT_GT(truck.GetComponent<VehicleController>()->speedKmh(), 10.0f);
  // The trailer has its own start position, so its 5 metres are measured apart from the truck's; a
  // trailer left behind fails here even when the truck drives well.
  EXPECT_GT(trailer.transform().position().z - trailerStart.z, 5.0f) << "the trailer came along";
  EXPECT_NE(out.str().find(" km/h"), std::string::npos) << out.str();
}

TEST_F(TestDriveScene, ReverseNotchMakesThePedalBackTheTruck) {
  Frames(30);
  GameObject& truck = *world.FindWithTag("Vehicle");
  const float start = truck.transform().position().z;
  // The lever goes to -1 before the pedal is pressed, so the truck does not first roll forward.
  // The pedal is still down when the checks run.
  ASSERT_EQ(Play("slider Canvas/ControlPanel/GearLever -1\npress Canvas/ControlPanel/Pedal\nwait 4\n"), 0)
      << out.str();
  EXPECT_EQ(world.FindByPath("Canvas/DrivingInput")->GetComponent<MobileVehicleInputProvider>()->currentGear,
            -1);
  // Forward is +z, so backing up makes the difference negative: from z = 10 to z = 8.5 gives -1.5,
  // which passes, while a truck that stood still gives 0 and fails.
  EXPECT_LT(truck.transform().position().z - start, -1.0f) << "backed up";
}

TEST_F(TestDriveScene, SteeringWheelKeyTurnsTheTruck) {
  Frames(30);
  GameObject& truck = *world.FindWithTag("Vehicle");
  // Two seconds straight ahead build up speed, since a standing truck does not turn; then the key
  // is held for 3 seconds with the pedal still down.
  ASSERT_EQ(Play("press Canvas/ControlPanel/Pedal\nwait 2\nkey down Right\nwait 3\nkey up Right\n"), 0)
      << out.str();
  EXPECT_GT(truck.transform().position().x, 1.0f) << "turned right";
  EXPECT_GT(truck.transform().eulerAngles().y, 10.0f);
  // Angles run from 0 to 360, so a left turn of 20 degrees reads as 340 and would pass the lower
  // bound alone. The upper bound leaves only turns to the right.
  EXPECT_LT(truck.transform().eulerAngles().y, 180.0f);
}

}  // namespace
}  // namespace hh::test
