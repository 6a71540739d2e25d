/*
 * Pins down how Log makes text printable: control bytes, backslashes and malformed UTF-8 come out
 * as backslash escapes, while other well-formed text passes through. The escaping applies to the
 * printed line; the captured entry keeps the raw text.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace hh {
namespace {

TEST(LogEscape, ControlBytesAndBrokenUtf8BecomeVisibleEscapes) {
  struct Case {
    std::string raw;
    std::string shown;
  };
  // The explicit length 8 keeps the bytes after the embedded NUL. The last raw literal is split
  // because a hex escape takes in every hex digit that follows, so the 2 would otherwise join
  // \x9b.
  const Case cases[] = {
      {"GameScore", "GameScore"},
      {"1alındı ✓ 日本語", "1alındı ✓ 日本語"},  // well-formed UTF-8 stays as it is
      {"a\nb\r\tc", "a\\nb\\r\\tc"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"\xff\xfe", "\\xff\\xfe"},           // not UTF-8
      {"\xc3", "\\xc3"},                    // cut short
      {"\xc0\xaf", "\\xc0\\xaf"},           // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"csi\xc2\x9b"
       "2J",
       "csi\\xc2\\x9b2J"},  // a C1 control in UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(Log::Escape(c.raw), c.shown) << c.shown;
}

TEST(LogEscape, AStoredKeyCannotForgeALineOfItsOwn) {
  Log log;
  log.SetCapture(true);
  const std::string key = "x\"\n[error] Saved state lost\x1b[2K";
  ::testing::internal::CaptureStdout();
  log.Warning("Skipping saved value \"" + key + "\"");
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "[warning] Skipping saved value \"x\"\\n[error] Saved state lost\\x1b[2K\"\n");
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_EQ(log.Captured()[0].text, "Skipping saved value \"" + key + "\"") << "what the game said";
}

}  // namespace
}  // namespace hh
