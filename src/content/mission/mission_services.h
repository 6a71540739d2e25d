#pragma once
// The mission's advertising: the ad managers, an interstitial on the counted requests made when the
// player leaves the mission, and the free-fuel button beside the fuel gauge, offered once the tank is dry.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "shell/canvas_control.h"

namespace hh {
class World;
}

namespace hh::content {

struct DrivingHud;

// Shows the free-fuel button when the truck's tank is dry; OpenFreeFuelPanel hides it while fuel remains.
class FreeFuelOffer : public Behaviour {
  HH_CLASS(FreeFuelOffer, Behaviour)

 public:
  Ref<CanvasControl> cvControl;
  Ref<GameObject> freeFuelButton;

  void Update() override;
};

// Needs the mission run and its panels in the scene (WireMissionRun, BuildMissionResults).
void BuildMissionServices(World& world, const DrivingHud& hud);

}  // namespace hh::content
