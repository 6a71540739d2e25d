#pragma once
// The finish zone: while the trailer stands in it the park button is shown. The truck alone does not
// count.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "shell/canvas_control.h"
#include "shell/zone_visitors.h"

namespace hh {

class Finish : public Behaviour {
  HH_CLASS(Finish, Behaviour)

 public:
  Ref<CanvasControl> CsControl;  // found by type when the zone first runs

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // The trailer stands in the zone (the park button is up).
  bool HoldsTrailer() const { return !trailers_.empty(); }

 private:
  // A trailer parked in the zone at the start reports itself before the first run.
  CanvasControl* Control();
  ZoneVisitors trailers_;
};

}  // namespace hh
