#include "platform/core/log.h"

#include <cstdio>

namespace hh {

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  if (echo_) {
    std::string_view name = LevelName(level);
    std::fprintf(stdout, "[%.*s] %.*s\n", int(name.size()), name.data(), int(text.size()), text.data());
    std::fflush(stdout);
  }
  if (capture_) captured_.push_back({level, std::string(text)});
}

bool Log::Contains(LogLevel level, std::string_view text) const {
  for (const LogEntry& e : captured_)
    if (e.level == level && e.text == text) return true;
  return false;
}

int Log::Count(LogLevel level) const {
  int n = 0;
  for (const LogEntry& e : captured_) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace hh
