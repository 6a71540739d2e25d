#pragma once
// Engine log: information, warning and error lines. Printed to standard output as
// "[info] ...", "[warning] ...", "[error] ..." and kept in memory while capture is on (tests).
// Texts often carry keys and names from the saved state or the data files, so every printed entry is
// escaped to one printable line: control characters, bytes that are not UTF-8 and the backslash itself
// are written as C escapes ("\n", "\x1b", "\\"). Captured entries keep the text unescaped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  void SetEcho(bool on) { echo_ = on; }  // print to standard output
  void SetCapture(bool on) { capture_ = on; }
  const std::vector<LogEntry>& Captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;

  static std::string_view LevelName(LogLevel level);
  // The text as the log writes it.
  static std::string Escape(std::string_view text);

 private:
  bool echo_ = true;
  bool capture_ = false;
  std::vector<LogEntry> captured_;
};

}  // namespace hh
