// The mission's weather follows the chosen mission: rain every third one, riding with the truck.
#include <gtest/gtest.h>

#include "content/carry_fixture.h"
#include "content/mission/mission_scene.h"
#include "content/mission/mission_weather.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_scene.h"
#include "platform/render/terrain.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

// Checks which missions rain, then what rain changes in a loaded scene. The rule is tried alone
// over -1 to 12, where 2, 5, 8 and 11 are rainy and -1 is dry. The fixture then opens a rainy and
// a clear mission in turn and compares their effects, sounds and fog.
TEST(MissionWeather, EveryThirdMissionRains) {
  for (int m = -1; m < 13; ++m) EXPECT_EQ(content::IsRainyMission(m), m >= 0 && m % 3 == 2) << m;
}

class MissionWeatherScene : public ::testing::Test {
 protected:
  // Each call replaces the world, so pointers into the previous one dangle afterwards. The prefs
  // are written before the load so that the scene is built for the chosen mission.
  void Open(int mission) {
    world = std::make_unique<World>(QuietWorld());
    world->SetBuildList({{"Mission", content::BuildMission}});
    prefkeys::Write(world->prefs(), prefkeys::kSelectedMission, mission);
    prefkeys::Write(world->prefs(), prefkeys::kSavedFuel, 50.0f);
    world->LoadSceneNow(0);
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest tick: 2.2 s gives 132.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world->Tick(1.0 / 60);
  }
  std::unique_ptr<World> world;
};

TEST_F(MissionWeatherScene, RainFallsRoundTheTruckAndSoundsWhileTheClearDaysHaveTheForest) {
  Open(2);
  Run(2.2);
  GameObject* rain = world->FindByPath("Truck/RainEffect");
  ASSERT_NE(rain, nullptr) << "the rain rides on the truck 2 s in";
  EXPECT_GT(rain->GetComponent<ParticleSystem>()->particleCount(), 500);
  EXPECT_TRUE(rain->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(world->FindByPath("Ambience"), nullptr);
  // Copied out as a number because the next Open destroys this world.
  const float rainyFog = world->GetSystem<RenderScene>()->settings.fogEndDistance;

  Open(0);
  Run(2.2);
  EXPECT_EQ(world->FindByPath("Truck/RainEffect"), nullptr);
  EXPECT_EQ(world->FindByPath("RainEffect"), nullptr);
  ASSERT_NE(world->FindByPath("Ambience"), nullptr);
  EXPECT_TRUE(world->FindByPath("Ambience")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_GT(world->GetSystem<RenderScene>()->settings.fogEndDistance, rainyFog) << "rain closes the view in";
  EXPECT_TRUE(world->FindByPath("Terrain")->GetComponent<Terrain>()->drawInstanced);
}

}  // namespace
}  // namespace hh::test
