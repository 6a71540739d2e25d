#pragma once
// A drag region of the mission screen: every drag movement on it orbits the truck camera rig.
#include "cameras/truck_cam.h"
#include "platform/core/behaviour.h"
#include "platform/ui/pointer_events.h"

namespace hh {

class Orlo_MobileUIDrag2 : public Behaviour, public ui::IDragHandler {
  HH_CLASS(Orlo_MobileUIDrag2, Behaviour)

 public:
  // The rig set in the scene; replaced by a scene search 2 s after the region first runs.
  Ref<TruckCam> orlocamera;

  void Start() override;
  void OnDrag(ui::PointerEventData& data) override;

 private:
  // Named so the delayed call can reach it by name.
  void cagır();
};

}  // namespace hh
