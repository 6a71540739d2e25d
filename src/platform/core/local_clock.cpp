#include "platform/core/local_clock.h"

#include <locale.h>

namespace hh {

std::time_t WallClockNow() {
  return std::time(nullptr);
}

std::string FormatLocalTime(std::time_t when, const char* format) {
  std::tm local{};
  localtime_r(&when, &local);
  // The user's locale without touching the process's own (other code formats numbers in "C").
  locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  if (!user) user = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  char buffer[128];
  const size_t n = user ? strftime_l(buffer, sizeof buffer, format, &local, user) : 0;
  if (user) freelocale(user);
  return std::string(buffer, n);
}

}  // namespace hh
