// Feeds arbitrary text to the scenario-script parser: it must accept or reject every input with a line
// number, never crash, and keep its promises about what it returns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  hh::app::Script script = hh::app::ParseScript(text);
  if (script.error) {
    // A rejected script carries no commands and names a line that exists.
    if (!script.commands.empty() || script.error->line < 1) std::abort();
    return 0;
  }
  int last = 0;
  for (const hh::app::ScriptCommand& c : script.commands) {
    if (c.line <= last) std::abort();  // one command per line, in order
    last = c.line;
    if (c.kind == hh::app::CommandKind::Frames && c.count < 0) std::abort();
  }
  return 0;
}
