/*
 * Passes addresses to UrlOpener and checks which ones reach the program it starts, and in what
 * form. In desktop mode Open judges the address first, then starts the opener program, and
 * Reap(true) collects how that program ended; RecordingOpener keeps the arguments it was called
 * with. Tests therefore call Open, then Reap, and only then read the recorder or the log. Refusals
 * and failures are checked through captured error lines.
 */
#include "platform/core/url_opener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "support/recording_opener.h"

namespace hh::test {
namespace {

// One row of the address table. name becomes part of the test's name, so it must be unique and
// made of letters and digits; errorPart stays empty for addresses that open.
struct OpenCase {
  const char* name;
  std::string address;
  bool opens;
  std::string errorPart;  // a refusal's line names this
};

class UrlOpenerCases : public ::testing::TestWithParam<OpenCase> {
 protected:
  UrlOpenerCases() {
    log.SetEcho(false);
    log.SetCapture(true);
    opener.mode = UrlOpener::Mode::Desktop;
  }
  RecordingOpener recorder;
  // Must stay declared before opener, which is constructed with it.
  Log log;
  UrlOpener opener{log};
};

// Only web addresses reach the desktop's opener, each as one whole argument; the rest are refused with
// an error that names what was wrong, and nothing is started.
TEST_P(UrlOpenerCases, OpensOnlyWebAddressesWhole) {
  const OpenCase& c = GetParam();
  EXPECT_EQ(opener.Open(c.address), c.opens);
  // Reap comes before the recorder is read, as the started program may not have finished when Open
  // returns. The result is 0 for refused addresses too, where nothing was started.
  EXPECT_EQ(opener.Reap(true), 0u);
  if (c.opens) {
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].argc, 1);
    EXPECT_EQ(recorder.Addresses(), std::vector<std::string>{c.address});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  } else {
    EXPECT_TRUE(recorder.Calls().empty());
    // An assertion that ends the test, so back() below is never called on an empty list.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // An empty errorPart would match any text, so each refused row needs a real one.
    EXPECT_NE(log.Captured().back().text.find(c.errorPart), std::string::npos) << log.Captured().back().text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlOpenerCases,
    ::testing::Values(OpenCase{"Http", "http://example.com/heavyhaul", true, ""},
                      OpenCase{"Https", "https://play.google.com/store/apps/details?id=com.heavyhaul.truck",
                               true, ""},
                      OpenCase{"UpperCaseScheme", "HTTPS://example.com", true, ""},
                      OpenCase{"ShellCharactersKeptWhole",
                               "https://example.com/a;b&c|d$(touch hh-pwned)`id`'x'\"y\"", true, ""},
                      OpenCase{"Market", "market://details?id=com.heavyhaul.truck", false, "scheme 'market'"},
                      OpenCase{"Javascript", "javascript:alert(1)", false, "scheme 'javascript'"},
                      OpenCase{"File", "file:///etc/passwd", false, "scheme 'file'"},
                      OpenCase{"Empty", "", false, "empty address"},
                      OpenCase{"NoScheme", "example.com/page", false, "no scheme"},
                      OpenCase{"OptionLike", "--help", false, "no scheme"},
                      OpenCase{"NoHost", "https:example.com", false, "scheme 'https' needs '//' and a host"},
                      OpenCase{"EmptyHost", "http:///path", false, "scheme 'http' needs '//' and a host"},
                      OpenCase{"Newline", "https://example.com/\nrm -rf", false, "scheme 'https'"},
                      OpenCase{"SpaceKeptWhole", "https://example.com/a b", true, ""},
                      OpenCase{"Tab", "https://example.com/a\tb", false, "control character"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UrlOpener, ShellCharactersRunNothing) {
  RecordingOpener recorder;
  Log log;
  log.SetEcho(false);
  UrlOpener opener(log);
  opener.mode = UrlOpener::Mode::Desktop;
  const std::filesystem::path marker = recorder.dir() / "ran";
  const std::string address =
      "https://example.com/;touch " + marker.string() + ";$(touch " + marker.string() + ")";
  ASSERT_TRUE(opener.Open(address));
  // Without this wait, the missing marker might only mean that the program had not run yet. A
  // shell reading the address would create the file through either the ";" or the "$(...)" part.
  opener.Reap(true);
  EXPECT_EQ(recorder.Addresses(), std::vector<std::string>{address});
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(UrlOpener, HeadlessLogsTheAddressAndStartsNothing) {
  RecordingOpener recorder;
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  UrlOpener opener(log);
  // mode is left at its default, which logs the address in place of starting a program and still
  // returns true. The market address fails here too, so the scheme check doesn't depend on the
  // mode.
  EXPECT_TRUE(opener.Open("https://example.com/x"));
  EXPECT_FALSE(opener.Open("market://details?id=x"));
  opener.Reap(true);
  EXPECT_TRUE(recorder.Calls().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "open https://example.com/x"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(UrlOpener, MissingOrFailingOpenerIsReported) {
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  UrlOpener opener(log);
  opener.mode = UrlOpener::Mode::Desktop;
  opener.program = "hh-no-such-opener";
  // A program that can't be started makes Open itself fail, with the error logged at once.
  EXPECT_FALSE(opener.Open("https://example.com/"));
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_NE(log.Captured().back().text.find("hh-no-such-opener"), std::string::npos);
  opener.program = "false";
  // "false" does start, so Open returns true; its exit status 1 is known only at Reap, which logs
  // the second error. Reap still returns 0, so its result is no count of failures.
  EXPECT_TRUE(opener.Open("https://example.com/"));
  EXPECT_EQ(opener.Reap(true), 0u);
  ASSERT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_NE(log.Captured().back().text.find("status 1"), std::string::npos);
}

}  // namespace
}  // namespace hh::test
