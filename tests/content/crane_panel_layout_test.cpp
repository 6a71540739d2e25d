// The HUD's layout check with the log crane's lever panel up, at the three screen shapes and with
// either steering the player may choose: nothing over another control, nothing off the screen, no
// key cap over a control but its own.
#include <gtest/gtest.h>

#include "content/loader_fixture.h"
#include "platform/core/game_object.h"
#include "support/layout_expect.h"

namespace hh::test {
namespace {

TEST_F(MissionLoader, TheHudAtTheCranePassesTheLayoutCheck) {
  ASSERT_EQ(Play(ParkAtTheLoader()), 0) << out.str();
  ASSERT_TRUE(PanelShown());
  ExpectCleanLayout(world, "crane panel with the wheel");
  world.FindByPath("Canvas/ControlPanel/SteeringWheelGroup")->SetActive(false);
  world.FindByPath("Canvas/ControlPanel/SteerButtons")->SetActive(true);
  ASSERT_EQ(Play("frames 2\n"), 0);
  ExpectCleanLayout(world, "crane panel with steer buttons");
}

}  // namespace
}  // namespace hh::test
