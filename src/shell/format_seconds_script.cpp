/*
 * Forwards the bound FormatSeconds method straight to the free function.
 */
#include "shell/format_seconds_script.h"

#include "platform/core/format.h"

namespace hh {

HH_BIND(FormatSecondsScript) {
  b.method("FormatSeconds", &FormatSecondsScript::FormatSeconds);
}

std::string FormatSecondsScript::FormatSeconds(float seconds) {
  // Without the ::hh:: prefix the name would find this method and recurse forever.
  return ::hh::FormatSeconds(seconds);
}

}  // namespace hh
