#pragma once
// A place a machine job fills: every body with the tag that comes to lie in the zone counts once on
// the job's counter (the fourth moves the mission on, as four logs in a trailer do), and counts off
// again if it is taken out.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh {

class CountingZone : public Behaviour {
  HH_CLASS(CountingZone, Behaviour)

 public:
  CountingZone() = default;
  // A copy starts empty: it counts what enters it.
  CountingZone(const CountingZone& o) : Behaviour(o), tag(o.tag), counter(o.counter) {}

  std::string tag = "rock";
  Ref<LogAttechmentNextMisInfo> counter;

  int inside() const { return int(inside_.size()); }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  std::vector<Ref<GameObject>> inside_;
};

}  // namespace hh
