// The showroom: display trucks dressed at random on the turntable, the chosen car on its plinth, the
// keyboard car and the console that silences the scene's keys while it is open.
#include <gtest/gtest.h>

#include <functional>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/projector.h"
#include "platform/ui/input_field.h"
#include "tuning/car_controller2.h"
#include "tuning/car_spawner.h"
#include "tuning/cheat_controller.h"
#include "tuning/random_color.h"
#include "tuning/random_tuning.h"

namespace hh::test {
namespace {

// A loaded Showroom for one test. The optional seed writes preferences before the scene loads, so
// a stored car choice is there when the scene first looks; writing it afterwards would miss
// anything read during loading or the first two frames.
struct Room {
  explicit Room(const std::function<void(PrefsStore&)>& seed = {}) {
    if (seed) seed(world.prefs());
    world.SetBuildList(GameScenes());
    world.LoadSceneNow(world.SceneIndexByName("Showroom"));
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  // Holds the key for one frame and lets it go in the next, so a call costs two frames and
  // repeated presses of one key stay separate.
  void Press(const char* key) {
    world.input.QueueKey(key, true);
    Frames(1);
    world.input.QueueKey(key, false);
    Frames(1);
  }
  GameObject& At(const std::string& path) {
    GameObject* o = world.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }

  World world{WorldOptions{.prefsPath = "", .seed = 11, .echoLog = false, .captureLog = true}};
};

// Every renderer slot that took a paint drawn on the truck shows the body's paint.
void ExpectOnePaint(GameObject& truck) {
  // Inactive children are gathered too, which is why the second loop has to skip the options not
  // on show.
  std::vector<RandomColor*> paints;
  truck.GetComponentsInChildren(paints, true);
  // A lone paint would be compared only with itself and prove nothing. A failed ASSERT leaves this
  // helper but not the test that called it.
  ASSERT_GT(paints.size(), 1u) << truck.name();
  const RandomColor* controller = nullptr;
  for (const RandomColor* p : paints)
    if (p->Controller) controller = p;
  ASSERT_NE(controller, nullptr);
  EXPECT_GE(controller->gloss, 0.4f);
  for (const RandomColor* p : paints) {
    if (!p->gameObject().activeInHierarchy()) continue;  // an option not on show has not started
    EXPECT_EQ(p->color, controller->color) << p->gameObject().name();
    EXPECT_EQ(p->CarRender->sharedMaterials[size_t(p->MatIndex)], p->CarMaterial);
  }
}

TEST(Showroom, DisplayTrucksWearRandomPartsOnePaintAndANeon) {
  Room r;
  for (const char* name : {"Turntable/Display0", "Turntable/Display1", "KeyboardCar/Model"}) {
    GameObject& truck = r.At(name);
    const RandomTuning* parts = truck.GetComponent<RandomTuning>();
    ASSERT_NE(parts, nullptr) << name;
    int shown = 0;
    // Counts the hoods that are switched on themselves, whatever their parents' state: of three
    // hoods with the second on, 0 + 1 + 0 gives the expected 1.
    for (const auto& hood : parts->TuningCar.Hoods) shown += hood.Hood->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << name;
    ExpectOnePaint(truck);
    const Projector& neon = *r.At(std::string(name) + "/NeonLight").GetComponent<Projector>();
    EXPECT_EQ(neon.material->GetColor("_Color").a, 1) << name;
  }
  // Two trucks, two draws.
  EXPECT_NE(r.At("Turntable/Display0/Body").GetComponent<RandomColor>()->color,
            r.At("Turntable/Display1/Body").GetComponent<RandomColor>()->color);
}

TEST(Showroom, ThePlinthShowsTheChosenCarAndSurvivesANumberBeyondTheCars) {
  // A stored 2 picks Showcase2; 40 lies beyond the cars and has to fall back to Showcase0 instead
  // of leaving the plinth empty.
  for (const auto& [stored, placed] : {std::pair{2, "Showcase2"}, std::pair{40, "Showcase0"}}) {
    Room r([&](PrefsStore& p) { p.SetInt("CarSelected", stored); });
    const CarSpawner& spawner = *r.At("SpawnPoint").GetComponent<CarSpawner>();
    ASSERT_NE(spawner.spawned(), nullptr);
    EXPECT_EQ(spawner.spawned()->name(), placed);
    // The car stands at the scene's root, not under SpawnPoint, so only its position ties it to
    // the plinth.
    EXPECT_EQ(spawner.spawned()->transform().parent(), nullptr);
    EXPECT_LT(
        (spawner.spawned()->transform().position() - r.At("SpawnPoint").transform().position()).magnitude(),
        1e-4f);
    ExpectOnePaint(*spawner.spawned());
  }
}

TEST(Showroom, TheConsoleSilencesTheKeysWhileItIsOpen) {
  Room r;
  Transform& car = r.At("KeyboardCar").transform();
  const Vector3 start = car.position();
  // The key has to move the car first, or a car that cannot move at all would pass the silence
  // check below. Ten frames are a sixth of a second.
  r.world.input.QueueKey("W", true);
  r.Frames(10);
  r.world.input.QueueKey("W", false);
  r.Frames(1);
  EXPECT_GT((car.position() - start).magnitude(), 0.5f);

  // Ctrl stays down through both frames of the backslash press. Its release is only queued, and
  // the first frame of the next press takes it up.
  r.world.input.QueueKey("Left Ctrl", true);
  r.Press("\\");
  r.world.input.QueueKey("Left Ctrl", false);
  EXPECT_TRUE(r.At("ConsoleCanvas/CheatUI").activeSelf());
  EXPECT_FALSE(car.gameObject().GetComponent<CarController2>()->enabled());
  EXPECT_TRUE(
      r.world.FindByPath("ConsoleCanvas/CheatUI/CheatField")->GetComponent<ui::InputField>()->isFocused());
  const Vector3 parked = car.position();
  r.Press("W");
  r.Press("Return");  // answers the console, does not leave
  EXPECT_EQ(r.world.activeScene().name(), "Showroom");
  EXPECT_EQ(car.position(), parked);

  r.world.FindByPath("ConsoleCanvas/CheatUI/CheatField")
      ->GetComponent<ui::InputField>()
      ->SetText("GoldRainXYZQ");
  r.Press("Return");
  EXPECT_EQ(r.world.prefs().GetInt("Money"), 5000);
  r.Frames(1);
  r.Press("Return");  // closed again: Return leaves for the garage
  r.Frames(1);
  EXPECT_EQ(r.world.activeScene().name(), "Menu");
}

TEST(Showroom, EscapeOrPadBGoesBackToTheGarage) {
  // The first key leaves the Showroom, so the second needs a fresh Room.
  for (const char* key : {"Escape", "Pad B"}) {
    Room r;
    r.Press(key);
    r.Frames(2);
    EXPECT_EQ(r.world.activeScene().name(), "Menu") << key;
  }
}

}  // namespace
}  // namespace hh::test
