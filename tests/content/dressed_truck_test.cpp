// The truck a scene spawns for the player wears what the garage saved for it: fitted parts and wheels,
// confirmed paint, camber and offset on the wheels and the ride height on the suspension.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/liveries.h"
#include "content/menu/menu_trucks.h"
#include "content/testdrive/testdrive_scene.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "tuning/tuning_loader.h"
#include "tuning/wheel_stance.h"

namespace hh::test {
namespace {

// Loads the test drive scene with chosen saved settings and reads back what the spawned truck
// wears.
struct Drive {
  explicit Drive(const std::function<void(PrefsStore&)>& seed) {
    // Seeding comes before the load because the truck is dressed from the saved values as the
    // scene comes up. An empty function leaves the store as it is.
    if (seed) seed(world.prefs());
    world.SetBuildList({{"TestDrive", content::BuildTestDrive}});
    world.LoadSceneNow(0);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  GameObject& At(const std::string& path) {
    GameObject* o = world.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  bool Shown(const std::string& path) { return At(path).activeSelf(); }
  // The one option of a category that is on.
  int ShownOption(const std::string& category, int options = 4) {
    // Counting as well as finding catches two options shown at once: with 0 and 3 both on, count
    // is 2 and the answer is -1, the same as for none.
    int shown = -1, count = 0;
    for (int i = 0; i < options; ++i)
      if (Shown("Truck/Tuning/" + category + std::to_string(i))) shown = i, ++count;
    return count == 1 ? shown : -1;
  }
  // Same rule as ShownOption, for the four wheel sets under one wheel's Stance.
  int ShownWheel(const std::string& wheel) {
    int shown = -1, count = 0;
    for (int i = 0; i < 4; ++i)
      if (Shown("Truck/" + wheel + "/Stance/Wheels" + std::to_string(i))) shown = i, ++count;
    return count == 1 ? shown : -1;
  }
  Material& Body() { return *At("Truck").GetComponent<MeshRenderer>()->sharedMaterials[0]; }

  World world{WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}};
};

TEST(DressedTruck, ANeverTunedTruckIsStock) {
  Drive d({});
  for (const char* category : {"FrontBumper", "RearBumper", "SideSkirt", "Hood", "Roof", "Spoiler"})
    EXPECT_EQ(d.ShownOption(category), 0) << category;
  for (const char* wheel : {"wheel0L", "wheel0R", "wheel1L", "wheel2R"})
    EXPECT_EQ(d.ShownWheel(wheel), 0) << wheel;
  EXPECT_FALSE(d.At("Truck/wheel0L").GetComponent<MeshRenderer>()->enabled())
      << "the stock mesh is an option now";
  // Stock paint is compared with the catalogue's first truck, so a new catalogue colour needs no
  // change here.
  const Color stock = content::menu::TruckCatalogue()[0].paint;
  EXPECT_EQ(d.Body().GetColor("_Color"), stock);
  EXPECT_FLOAT_EQ(d.At("Truck").GetComponent<VehicleController>()->suspensionRestLength, 0.3f);
}

TEST(DressedTruck, FittedPartsPaintAndStanceOfTheTruckInUse) {
  Drive d([](PrefsStore& p) {
    // Part and paint keys start with the truck's index, here 0, while the stance keys below start
    // with a name.
    p.SetInt("CurrentVehicle", 0);
    p.SetInt("0FrontBumperSelected", 1);
    p.SetInt("0HoodSelected", 3);
    p.SetInt("0WheelSelected", 2);
    p.SetInt("1RoofSelected", 2);  // another truck's choice
    p.SetFloat("0RedMat", 0.1f), p.SetFloat("0GreenMat", 0.6f), p.SetFloat("0BlueMat", 0.2f);
    p.SetFloat("0GlossMat", 0.8f), p.SetFloat("0MetalMat", 0.3f), p.SetInt("0Livery", 1);
    p.SetFloat("0GlassA", 0.5f);
    p.SetFloat("RoadRunner_FrontCamber", 8), p.SetFloat("RoadRunner_BackOffset", -0.2f);
    p.SetFloat("RoadRunner_FrontHeight", 0.15f);
  });
  EXPECT_EQ(d.ShownOption("FrontBumper"), 1);
  EXPECT_EQ(d.ShownOption("Hood"), 3);
  // The roof choice was saved under index 1, so truck 0 must keep its stock roof.
  EXPECT_EQ(d.ShownOption("Roof"), 0);
  // All wheels, the middle axle's too.
  for (const char* wheel : {"wheel0L", "wheel0R", "wheel1L", "wheel1R", "wheel2L", "wheel2R"})
    EXPECT_EQ(d.ShownWheel(wheel), 2) << wheel;

  EXPECT_EQ(d.Body().GetColor("_Color"), Color(0.1f, 0.6f, 0.2f, 1));
  EXPECT_FLOAT_EQ(d.Body().GetFloat("_Glossiness"), 0.8f);
  EXPECT_FLOAT_EQ(d.Body().GetFloat("_Metallic"), 0.3f);
  // Livery 1 was saved, so the body must carry the texture at index 1 of the list.
  EXPECT_EQ(d.Body().GetTexture("_MainTex"), content::LiveryTextures(d.world)[1]);

  // The saved front height adds to the stock rest length: 0.3 + 0.15 = 0.45.
  EXPECT_FLOAT_EQ(d.At("Truck").GetComponent<VehicleController>()->suspensionRestLength, 0.45f);
  const WheelStance& fl = *d.At("Truck/wheel0L/Stance").GetComponent<WheelStance>();
  const WheelStance& fr = *d.At("Truck/wheel0R/Stance").GetComponent<WheelStance>();
  const WheelStance& rl = *d.At("Truck/wheel2L/Stance").GetComponent<WheelStance>();
  // Camber is mirrored, so the left and right wheels get opposite signs from one saved value.
  // Front camber must not reach the rear axle, nor the rear offset the front.
  EXPECT_FLOAT_EQ(fl.camber, 8);
  EXPECT_FLOAT_EQ(fr.camber, -8);
  EXPECT_FLOAT_EQ(rl.camber, 0);
  EXPECT_FLOAT_EQ(rl.offset, -0.2f);
  EXPECT_FLOAT_EQ(fl.offset, 0);

  // However the wheel has rolled, its axle leans 8 degrees from the truck's level.
  d.Frames(30);
  const Transform& truck = d.At("Truck").transform();
  // Rolling turns the wheel about its own right axis, so that axis keeps its direction and shows
  // the lean alone. Seen from the truck, its height is the sine of the lean: about 0.139 for 8
  // degrees, which asin turns back. The sign is dropped because only the size is checked here.
  const Vector3 axle = d.At("Truck/wheel0L/Stance").transform().rotation() * Vector3::right();
  const Vector3 local = Quaternion::Inverse(truck.rotation()) * axle;
  EXPECT_NEAR(std::asin(std::fabs(local.y)) * 57.2958f, 8, 0.3f);
  // No fore or aft part means the lean has not also steered the wheel.
  EXPECT_NEAR(local.z, 0, 0.02f);
}

TEST(DressedTruck, ASavedChoiceTheKitDoesNotHaveShowsTheStockPart) {
  // 12 lies beyond the options 0 to 3 that ShownOption looks at. A result of 0 proves that the
  // stock spoiler is on and the other three are off.
  Drive d([](PrefsStore& p) { p.SetInt("0SpoilerSelected", 12); });
  EXPECT_EQ(d.ShownOption("Spoiler"), 0);
}

}  // namespace
}  // namespace hh::test
