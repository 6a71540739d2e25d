#pragma once
// The menu's widgets the menu behaviour writes or reads.
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shell/record_field.h"

namespace hh {

struct MenuGUI {
  Ref<ui::Text> GameScore;  // money
  Ref<ui::Text> VehicleName;
  Ref<ui::Text> VehiclePrice;
  Ref<ui::Slider> VehicleSpeed;
  Ref<ui::Slider> VehicleBraking;
  Ref<ui::Slider> VehicleNitro;
  Ref<ui::Slider> sensitivity;
  Ref<ui::Toggle> audio;
  Ref<ui::Toggle> music;
  Ref<ui::Toggle> vibration;  // shown as stored, like audio and music
  Ref<ui::Toggle> ButtonMode;
  Ref<ui::Toggle> AccelMode;
  Ref<ui::Toggle> StrMode;
  // Markers of the colour target now chosen (rings or smoke).
  Ref<ui::Image> wheelColor;
  Ref<ui::Image> smokeColor;
  Ref<GameObject> customizeVehicle;  // customise button
  Ref<GameObject> buyNewVehicle;     // buy button
  // Check marks of the four quality buttons, and the one now shown.
  Ref<GameObject> checkLow;
  Ref<GameObject> checkMed;
  Ref<GameObject> checkHigh;
  Ref<GameObject> checkUltra;
  Ref<GameObject> activecheck;
};

template <>
struct RecordMembers<MenuGUI> {
  using M = MenuGUI;
  template <class T>
  using R = RecordMember<M, Ref<T>>;
  static constexpr auto kMembers = std::make_tuple(
      R<ui::Text>{"GameScore", &M::GameScore}, R<ui::Text>{"VehicleName", &M::VehicleName},
      R<ui::Text>{"VehiclePrice", &M::VehiclePrice}, R<ui::Slider>{"VehicleSpeed", &M::VehicleSpeed},
      R<ui::Slider>{"VehicleBraking", &M::VehicleBraking}, R<ui::Slider>{"VehicleNitro", &M::VehicleNitro},
      R<ui::Slider>{"sensitivity", &M::sensitivity}, R<ui::Toggle>{"audio", &M::audio},
      R<ui::Toggle>{"music", &M::music}, R<ui::Toggle>{"vibration", &M::vibration},
      R<ui::Toggle>{"ButtonMode", &M::ButtonMode}, R<ui::Toggle>{"AccelMode", &M::AccelMode},
      R<ui::Toggle>{"StrMode", &M::StrMode}, R<ui::Image>{"wheelColor", &M::wheelColor},
      R<ui::Image>{"smokeColor", &M::smokeColor}, R<GameObject>{"customizeVehicle", &M::customizeVehicle},
      R<GameObject>{"buyNewVehicle", &M::buyNewVehicle}, R<GameObject>{"checkLow", &M::checkLow},
      R<GameObject>{"checkMed", &M::checkMed}, R<GameObject>{"checkHigh", &M::checkHigh},
      R<GameObject>{"checkUltra", &M::checkUltra}, R<GameObject>{"activecheck", &M::activecheck});
};

}  // namespace hh
