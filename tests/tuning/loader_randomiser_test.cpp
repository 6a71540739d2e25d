// Display and mission looks given once at the start: the loader, the random parts, paint and neon,
// and the spawner of the chosen car.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/projector.h"
#include "tuning/car_spawner.h"
#include "tuning/random_color.h"
#include "tuning/random_neon_color.h"
#include "tuning/random_tuning.h"
#include "tuning/tuning_loader.h"

namespace hh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Lets a test choose the world's seed: the draw tests run through a range of seeds, and the rest
// mostly share the default.
World MakeWorld(uint64_t seed = 9) {
  return World(WorldOptions{.prefsPath = "", .seed = seed, .echoLog = false, .captureLog = true});
}

// A car record with `counts[c]` option objects in category c.
template <class Car>
Car MakeCar(World& w, std::array<int, 7> counts, std::vector<GameObject*>& objects) {
  // Serves the loader's and the randomiser's record types alike, since both have lists of these
  // names. The lists fill in category order, so `objects` holds the front bumpers first and the
  // wheels last. Only the object of each option is given; its other members keep their defaults.
  Car car;
  const auto object = [&] {
    // The size is read before the push, so names count up from Option0. Each vector starts its own
    // count: two cars built into separate vectors carry equal names in one world, and the tests
    // tell them apart by reference.
    objects.push_back(&w.CreateObject("Option" + std::to_string(objects.size())));
    return Ref<GameObject>(objects.back());
  };
  for (int i = 0; i < counts[0]; ++i) car.FrontBumpers.push_back({object()});
  for (int i = 0; i < counts[1]; ++i) car.RearBumpers.push_back({object()});
  for (int i = 0; i < counts[2]; ++i) car.SideSkirts.push_back({object()});
  for (int i = 0; i < counts[3]; ++i) car.Hoods.push_back({object()});
  for (int i = 0; i < counts[4]; ++i) car.Roofs.push_back({object()});
  for (int i = 0; i < counts[5]; ++i) car.spoilers.push_back({object()});
  // A wheel option takes four objects, any other option one. Counts of {1, 2, 2, 3, 2, 2, 2} make
  // 12 part objects and 8 wheel objects, Option0 to Option19.
  for (int i = 0; i < counts[6]; ++i) car.Wheels.push_back({object(), object(), object(), object()});
  return car;
}

// Saved choices are keyed by truck number, so two trucks in one world must each read their own.
// Truck 0 has nothing saved; hood 2 showing on it would mean that it had read truck 1's key.
TEST(TuningLoader, ShowsWhatTheGarageFittedToItsOwnTruck) {
  World w = MakeWorld();
  // Stored before the tick below, which is when the loader reads its choices and switches the
  // objects.
  w.prefs().SetInt("1HoodSelected", 2);
  w.prefs().SetInt("1WheelSelected", 1);
  std::vector<GameObject*> one, zero;
  TuningLoader& truck1 = w.CreateObject("Truck1").AddComponent<TuningLoader>();
  truck1.CarNumber = 1;
  truck1.TuningCar = MakeCar<TuningLoader::TuningCars>(w, {3, 3, 3, 3, 3, 3, 3}, one);
  TuningLoader& truck0 = w.CreateObject("Truck0").AddComponent<TuningLoader>();
  truck0.TuningCar = MakeCar<TuningLoader::TuningCars>(w, {3, 3, 3, 3, 3, 3, 3}, zero);
  w.Tick(kFrame);
  EXPECT_EQ(truck1.HoodSelected, 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(truck1.TuningCar.Hoods[size_t(i)].Hood->activeSelf(), i == 2);
  // Member pointers walk the four wheels of an option: it counts as fitted only when all four
  // objects switch together.
  for (const auto& member : {&TuningLoader::WheelsParts::WheelFR, &TuningLoader::WheelsParts::WheelRR,
                             &TuningLoader::WheelsParts::WheelFL, &TuningLoader::WheelsParts::WheelRL}) {
    EXPECT_TRUE((truck1.TuningCar.Wheels[1].*member)->activeSelf());
    EXPECT_FALSE((truck1.TuningCar.Wheels[0].*member)->activeSelf());
  }
  EXPECT_TRUE(truck1.TuningCar.FrontBumpers[0].FrontBumper->activeSelf());  // nothing saved: option 0
  EXPECT_EQ(truck0.HoodSelected, 0);
  EXPECT_TRUE(truck0.TuningCar.Hoods[0].Hood->activeSelf());
  EXPECT_FALSE(truck0.TuningCar.Hoods[2].Hood->activeSelf());
}

// Each seed gets its own world, and the set gathers the hoods drawn. With even draws, the chance
// that one given hood of three never comes up in 40 worlds is (2/3)^40, about 1 in 11 million.
TEST(RandomTuning, DrawsEveryOptionInTimeAndAlwaysTheOnlyOne) {
  std::set<int> hoods;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    World w = MakeWorld(seed);
    std::vector<GameObject*> objects;
    RandomTuning& car = w.CreateObject("Car").AddComponent<RandomTuning>();
    car.TuningCar = MakeCar<RandomTuning::TuningCars>(w, {1, 2, 2, 3, 2, 2, 2}, objects);
    w.Tick(kFrame);
    // A category with one option leaves 0 as the only valid draw, the smallest range the
    // randomiser meets here.
    EXPECT_EQ(car.FrontBumperSelected, 0);
    EXPECT_TRUE(car.TuningCar.FrontBumpers[0].FrontBumper->activeSelf());
    hoods.insert(car.HoodSelected);
    // Counting the hoods that are on, and not just checking the selected one, also catches a
    // second option left on beside it.
    int shown = 0;
    for (const auto& h : car.TuningCar.Hoods) shown += h.Hood->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
  }
  // Equality checks both ends: the last hood must be reachable, and no index past it may turn up.
  EXPECT_EQ(hoods, (std::set<int>{0, 1, 2}));
}

// A part with two material slots of which slot 1 is the one to paint, so the index matters. The
// paint is drawn when the world ticks, which leaves a test time to set `script` after
// construction.
struct PaintedCar {
  explicit PaintedCar(World& w, bool controller, RandomColor* from = nullptr, int liveries = 3) {
    GameObject& o = w.CreateObject(controller ? "Controller" : "Follower");
    o.AddComponent<MeshFilter>();
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.sharedMaterials = {MakeMaterial(), MakeMaterial()};
    // Kept so that a test can tell the new material from the one it replaced.
    old = r.sharedMaterials[1];
    paint = &o.AddComponent<RandomColor>();
    paint->Controller = controller;
    paint->MatIndex = 1;
    // Null for a controller, which points this at itself when it starts; a follower takes its
    // paint through it.
    paint->script = Ref<RandomColor>(from);
    for (int i = 0; i < liveries; ++i) paint->LiveryTexture.push_back(std::make_shared<Texture>());
  }
  RandomColor* paint;
  MaterialPtr old;
};

TEST(RandomColor, AControllerDrawsInItsRangesOntoANewMaterial) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    World w = MakeWorld(seed);
    PaintedCar car(w, true);
    w.Tick(kFrame);
    const RandomColor& c = *car.paint;
    EXPECT_EQ(c.script.get(), &c);
    EXPECT_GE(c.gloss, 0.4f);
    EXPECT_LE(c.gloss, 1.0f);
    for (float v : {c.color.r, c.color.g, c.color.b, c.metal}) EXPECT_TRUE(v >= 0 && v <= 1);
    EXPECT_EQ(c.color.a, 1);
    // The limits are those of a colour with channels from 0 to 1 and alpha 1, scaled by 1.5:
    // channels reach 1.5 at most and alpha is exactly 1.5.
    for (float v : {c.EmitColor.r, c.EmitColor.g, c.EmitColor.b}) EXPECT_TRUE(v >= 0 && v <= 1.5f);
    EXPECT_EQ(c.EmitColor.a, 1.5f);
    // The upper bound is exclusive because the index goes straight into LiveryTexture below.
    EXPECT_TRUE(c.LiveryIndex >= 0 && c.LiveryIndex < 3);
    const MeshRenderer& r = *c.CarRender;
    EXPECT_EQ(r.sharedMaterials[1], c.CarMaterial);
    // The renderer must get a fresh material; painting the old one in place would recolour
    // whatever else shares it.
    EXPECT_NE(c.CarMaterial, car.old);
    EXPECT_EQ(c.CarMaterial->GetColor("_Color"), c.color);
    EXPECT_EQ(c.CarMaterial->GetColor("_EmissionColor"), c.EmitColor);
    EXPECT_EQ(c.CarMaterial->GetFloat("_Glossiness"), c.gloss);
    EXPECT_EQ(c.CarMaterial->GetFloat("_Metallic"), c.metal);
    EXPECT_EQ(c.CarMaterial->GetTexture("_MainTex"), c.LiveryTexture[size_t(c.LiveryIndex)]);
  }
}

// Either start order: the follower made before its controller still ends with the controller's paint.
TEST(RandomColor, AFollowerEndsWithItsControllersPaintWhicheverStartsFirst) {
  for (bool followerFirst : {false, true}) {
    World w = MakeWorld(4);
    std::unique_ptr<PaintedCar> follower, controller;
    if (followerFirst) {
      follower = std::make_unique<PaintedCar>(w, false);
      controller = std::make_unique<PaintedCar>(w, true);
      // The link can only be made now, as the controller did not exist when the follower was
      // built. It has to be in place before the tick, when both start.
      follower->paint->script = Ref<RandomColor>(controller->paint);
    } else {
      controller = std::make_unique<PaintedCar>(w, true);
      follower = std::make_unique<PaintedCar>(w, false, controller->paint);
    }
    // A single tick has to be enough: the follower may not show paint of its own for a frame while
    // it waits for the controller.
    w.Tick(kFrame);
    const RandomColor& f = *follower->paint;
    const RandomColor& c = *controller->paint;
    EXPECT_EQ(f.color, c.color) << followerFirst;
    EXPECT_GT(f.color.a, 0) << "not the zero defaults";
    EXPECT_EQ(f.metal, c.metal);
    EXPECT_EQ(f.gloss, c.gloss);
    EXPECT_EQ(f.EmitColor, c.EmitColor);
    EXPECT_EQ(f.LiveryIndex, c.LiveryIndex);
    EXPECT_NE(f.CarMaterial, c.CarMaterial);  // each part its own material, one paint
    EXPECT_EQ(f.CarMaterial->GetColor("_Color"), c.color);
  }
}

TEST(RandomColor, WithoutLiveriesTheBodyGetsNoTexture) {
  World w = MakeWorld();
  PaintedCar car(w, true, nullptr, 0);
  w.Tick(kFrame);
  // With an empty list index 0 is no valid entry, so the body must end with a null texture and not
  // with a lookup.
  EXPECT_EQ(car.paint->LiveryIndex, 0);
  EXPECT_EQ(car.paint->CarMaterial->GetTexture("_MainTex"), nullptr);
}

TEST(RandomNeonColor, GivesItsLightANewMaterialOfARandomColour) {
  World w = MakeWorld();
  GameObject& o = w.CreateObject("Neon");
  Projector& light = o.AddComponent<Projector>();
  MaterialPtr before = MakeMaterial(std::string(shaders::kProjector));
  light.material = before;
  RandomNeonColor& neon = o.AddComponent<RandomNeonColor>();
  neon.texture = std::make_shared<Texture>();
  w.Tick(kFrame);
  // The test never sets `projector`; the component has to find the one on its own object.
  EXPECT_EQ(neon.projector.get(), &light);
  EXPECT_NE(light.material, before);
  EXPECT_EQ(neon.NeonMat, light.material);
  EXPECT_EQ(neon.color.a, 1);
  for (float v : {neon.color.r, neon.color.g, neon.color.b}) EXPECT_TRUE(v >= 0 && v <= 1);
  EXPECT_EQ(neon.NeonMat->GetColor("_Color"), neon.color);
  // One texture fills both projector slots, the shape and the falloff.
  EXPECT_EQ(neon.NeonMat->GetTexture("_ShadowTex"), neon.texture);
  EXPECT_EQ(neon.NeonMat->GetTexture("_FalloffTex"), neon.texture);
}

struct SpawnCase {
  int stored;  // -1: no key
  int placed;
};
class Spawner : public ::testing::TestWithParam<SpawnCase> {};

// There are three cars, so a saved 2 is the last valid number, while 3 is one past the end and
// falls back to car 0, as does a missing key.
TEST_P(Spawner, PlacesTheChosenCarAtItsPlaceAndSurvivesANumberBeyondTheCars) {
  const SpawnCase c = GetParam();
  World w = MakeWorld();
  if (c.stored >= 0) w.prefs().SetInt("CarSelected", c.stored);
  CarSpawner& spawner = w.CreateObject("Spawn").AddComponent<CarSpawner>();
  spawner.transform().SetPositionAndRotation({3, 0, 4}, Quaternion::Euler(0, 90, 0));
  for (int i = 0; i < 3; ++i)
    spawner.ObjSelected.push_back(Ref<GameObject>(&w.CreateTemplate("Car" + std::to_string(i))));
  w.Tick(kFrame);
  GameObject* car = spawner.spawned();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name(), "Car" + std::to_string(c.placed));
  // The spawner must place a live copy; the template itself stays out of the scene for later use.
  EXPECT_FALSE(car->isTemplate());
  EXPECT_EQ(car->transform().parent(), nullptr);
  EXPECT_EQ(car->transform().position(), Vector3(3, 0, 4));
  // No spawn point was given, so the spawner's own transform takes that role.
  EXPECT_EQ(spawner.SpawnPoint.get(), &spawner.transform());
}
INSTANTIATE_TEST_SUITE_P(Saved, Spawner,
                         ::testing::Values(SpawnCase{-1, 0}, SpawnCase{2, 2}, SpawnCase{3, 0},
                                           SpawnCase{-5, 0}));

}  // namespace
}  // namespace hh::test
