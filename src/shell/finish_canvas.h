#pragma once
// The result screen's filler: the mission time, the fuel used and the pay, which it also credits.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "shell/set_mission.h"

namespace hh {

class CanvasControl;

class FınıshCanvas : public Behaviour {
  HH_CLASS(FınıshCanvas, Behaviour)

 public:
  Ref<ui::Text> hourTimeText;
  Ref<ui::Text> minTimeText;
  Ref<ui::Text> secondTimeText;
  Ref<ui::Text> fuelText;
  Ref<ui::Text> moneyText;
  InfoTextAsset info_sc_object;
  float startfuel = 0;  // litres saved when the run began
  Ref<CanvasControl> cvControl;

  void Start() override;
  void fillFinishedValues();

 private:
  void FillTime(float seconds);
  void FillFuel();
  void Pay();
};

}  // namespace hh
