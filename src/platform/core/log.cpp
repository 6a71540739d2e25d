/*
 * Prints each log entry as one escaped line and, while capture is on, also stores it in memory.
 * Write handles the two outputs independently: only the printed copy goes through Escape, so
 * Contains and Count work on the raw captured entries.
 */
#include "platform/core/log.h"

#include <cstdint>
#include <cstdio>

namespace hh {

namespace {

// Length of the well-formed UTF-8 sequence at the start of text that is not a C1 control, or 0.
size_t PrintableSequence(std::string_view text) {
  // Plain char may be signed, and then bytes from 0x80 up would compare as negative numbers.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  uint32_t code = 0;
  // Leads 0xC0 and 0xC1 could only begin overlong two-byte forms, so the overlong test below needs
  // just lengths 3 and 4.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool outside = (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF;
  const bool c1Control = code >= 0x80 && code <= 0x9F;
  return overlong || outside || c1Control ? 0 : length;
}

bool NeedsEscape(std::string_view text) {
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // Valid UTF-8 also answers true here, because only the full pass in Escape can tell it from
    // stray bytes.
    if (b < 0x20 || b == 0x7F || b >= 0x80 || c == '\\') return true;
  }
  return false;
}

}  // namespace

std::string Log::Escape(std::string_view text) {
  if (!NeedsEscape(text)) return std::string(text);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x80) {
      // When the sequence is rejected, only its first byte is hex-escaped below and the scan
      // resumes at the next one, so readable text after a bad byte survives.
      if (size_t length = PrintableSequence(text.substr(i))) {
        out.append(text.substr(i, length));
        i += length;
        continue;
      }
    }
    ++i;
    switch (b) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (b >= 0x20 && b < 0x7F) {
          out += char(b);
        } else {
          out += "\\x";
          // High nibble first, always two digits: 0x7f becomes "\x7f".
          out += kHex[b >> 4];
          out += kHex[b & 0xF];
        }
    }
  }
  return out;
}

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

// The printed line is escaped; the captured entry keeps the text as the game said it.
void Log::Write(LogLevel level, std::string_view text) {
  if (echo_) {
    const std::string line = Escape(text);
    std::string_view name = LevelName(level);
    // A string_view need not end in a NUL, so the length is passed as the precision.
    std::fprintf(stdout, "[%.*s] %.*s\n", int(name.size()), name.data(), int(line.size()), line.data());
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
