/*
 * Turns the wall clock into three texts and a label, formatting again only when the minute differs
 * from the one last shown.
 */
#include "tuning/date_hour.h"

#include "platform/core/local_clock.h"

namespace hh {

HH_BIND(DateHour) {
  b.field("Date", &DateHour::Date).field("Hour", &DateHour::Hour).field("Complete", &DateHour::Complete);
  b.field("Stamp", &DateHour::Stamp);
}

void DateHour::Update() {
  Show(WallClockNow());
}

void DateHour::Show(std::time_t now) {
  // The division drops the seconds: 120 to 179 all give minute 2.
  const std::time_t minute = now / 60;
  if (minute == shownMinute_) return;
  shownMinute_ = minute;
  Complete = FormatLocalTime(now, "%A, %e %B %Y %H:%M");
  Date = FormatLocalTime(now, "%x");
  Hour = FormatLocalTime(now, "%H:%M");
  if (ui::Text* t = Stamp.get()) t->text = Complete;
}

}  // namespace hh
