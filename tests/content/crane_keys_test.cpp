// At the crane the player's hands hold the crane's keys and the HUD's at once: no key may do two
// things there, and R still gets the driver out of the cab.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/loader_fixture.h"
#include "platform/core/world.h"
#include "platform/ui/key_bindings.h"
#include "platform/vehicle/character_vehicle_changer.h"

namespace hh::test {
namespace {

TEST_F(MissionLoader, AtTheCraneEveryShownKeyDoesOneThingAndRGetsOut) {
  ASSERT_EQ(Play(ParkAtTheLoader()), 0) << out.str();
  ASSERT_TRUE(PanelShown());
  std::vector<ui::KeyButton*> buttons;
  world.FindObjectsOfType(buttons);
  std::set<std::string> taken;
  for (const ui::KeyButton* b : buttons) {
    if (!b->gameObject().activeInHierarchy()) continue;
    size_t from = 0;
    while (from <= b->keys.size()) {
      const size_t bar = b->keys.find('|', from);
      const std::string key = b->keys.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
      EXPECT_TRUE(taken.insert(key).second) << key << " is on two buttons; one is " << b->gameObject().name();
      if (bar == std::string::npos) break;
      from = bar + 1;
    }
  }
  ASSERT_TRUE(taken.count("R")) << "GET OUT is up beside the crane's panel";
  ASSERT_EQ(Play("key down R\nframes 1\nkey up R\nframes 2\n"), 0) << out.str();
  EXPECT_FALSE(world.FindObjectOfType<CharacterVehicleChanger>()->inVehicle());
}

}  // namespace
}  // namespace hh::test
