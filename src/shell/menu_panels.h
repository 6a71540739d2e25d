/*
 * Holds references to the menu's panel objects and a table that pairs each one with its name.
 * MainMenu switches the objects on and off through these references, which may be empty.
 */
#pragma once
// The menu's panel objects.
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "shell/record_field.h"

namespace hh {

struct MenuPanels {
  Ref<GameObject> MainMenu;
  Ref<GameObject> SelectVehicle;
  Ref<GameObject> SelectLevelsnow;  // mission selection
  Ref<GameObject> EnoughMoney;      // "not enough money" message
  Ref<GameObject> Settings;
  Ref<GameObject> customizePanel;
};

template <>
struct RecordMembers<MenuPanels> {
  using P = MenuPanels;
  using G = Ref<GameObject>;
  // Code that walks this table sees just the members listed, so a new panel needs an entry here
  // too.
  static constexpr auto kMembers = std::make_tuple(
      RecordMember<P, G>{"MainMenu", &P::MainMenu}, RecordMember<P, G>{"SelectVehicle", &P::SelectVehicle},
      RecordMember<P, G>{"SelectLevelsnow", &P::SelectLevelsnow},
      RecordMember<P, G>{"EnoughMoney", &P::EnoughMoney}, RecordMember<P, G>{"Settings", &P::Settings},
      RecordMember<P, G>{"customizePanel", &P::customizePanel});
};

}  // namespace hh
