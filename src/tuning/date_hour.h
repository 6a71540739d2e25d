#pragma once
// A clock label: the date and time now, in the device's own way of writing them.
#include <ctime>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"

namespace hh {

class DateHour : public Behaviour {
  HH_CLASS(DateHour, Behaviour)

 public:
  std::string Date;      // today's short date
  std::string Hour;      // the short time
  std::string Complete;  // the long date and the short time
  Ref<ui::Text> Stamp;

  void Update() override;
  // The three texts for a given moment; the frame step shows the wall clock's.
  void Show(std::time_t now);

 private:
  std::time_t shownMinute_ = -1;  // texts change once a minute, not every frame
};

}  // namespace hh
