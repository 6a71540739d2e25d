/*
 * Builds the test-drive scene as the only entry, index 0, of a world that captures its log without
 * echoing it, and runs parsed scripts there through the scenario player.
 */
#include "content/testdrive_fixture.h"

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/testdrive/testdrive_scene.h"

namespace hh::test {

namespace {
WorldOptions Quiet() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}
}  // namespace

TestDriveScene::TestDriveScene() : world(Quiet()) {
  world.SetBuildList({{"TestDrive", content::BuildTestDrive}});
  world.LoadSceneNow(0);
}

int TestDriveScene::Play(std::string_view script) {
  return app::ScenarioPlayer(world, host, out).Run(app::ParseScript(script));
}

}  // namespace hh::test
