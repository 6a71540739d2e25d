#pragma once
// The result screen's filler: the mission time, the fuel used and the pay, which it also credits; a run
// faster than the stored best becomes the mission's best time, with its stars, for the level list.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "shell/set_mission.h"

namespace hh {

class CanvasControl;

// Stars a run earns against the mission's par time: 3 at or under par, 2 up to half as long again, else 1.
int StarsFor(float seconds, float parSeconds);
inline constexpr float kTwoStarShare = 1.5f;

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
  void RecordBest(float seconds);
};

}  // namespace hh
