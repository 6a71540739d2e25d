/*
 * Checks how a command line becomes a ParsedOptions: the defaults, the values that options set,
 * and the exact error text of a refused line. Parse gives every case the same default prefs path
 * and a fresh argument list, so no case depends on the one before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/app_options.h"

namespace hh::app {
namespace {

ParsedOptions Parse(std::vector<std::string_view> args) {
  return ParseOptions(args, "/data/prefs.sqlite3");
}

TEST(AppOptions, DefaultsAndEveryOption) {
  ParsedOptions p = Parse({});
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.options.headless);
  EXPECT_EQ(p.options.prefsPath, "/data/prefs.sqlite3");
  EXPECT_FALSE(p.options.prefsChosen);
  EXPECT_FALSE(p.options.seed);
  EXPECT_EQ(p.options.scene, 0);
  EXPECT_DOUBLE_EQ(p.options.dt, 1.0 / 60.0);
  EXPECT_FALSE(p.options.adsInEea);

  // The seed is 2^64 - 1, the largest unsigned 64-bit value, so reading it through a signed or
  // floating type would lose it.
  p = Parse({"--headless", "--prefs", "/tmp/p.db", "--seed", "18446744073709551615", "--scene", "1", "--dt",
             "0.02", "--run", "demo.hhs"});
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.prefsPath, "/tmp/p.db");
  EXPECT_TRUE(p.options.prefsChosen);
  EXPECT_EQ(p.options.seed, 18446744073709551615ull);
  EXPECT_EQ(p.options.scene, 1);
  EXPECT_NEAR(p.options.dt, 0.02, 1e-7);
  EXPECT_EQ(p.options.script, "demo.hhs");
  EXPECT_FALSE(p.options.autopilot);
  EXPECT_TRUE(Parse({"--headless", "--autopilot"}).options.autopilot);
  EXPECT_EQ(Parse({"--headless", "--autopilot"}).error, "");
  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_EQ(Parse({"--ads-region", "eea"}).options.adsInEea, true);
  EXPECT_EQ(Parse({"--ads-region", "other"}).options.adsInEea, false);
}

TEST(AppOptions, PrefsIsAlwaysAPlainFileName) {
  for (std::string_view name : {"file:save.db", "file:///tmp/x?mode=memory", "save.db"})
    EXPECT_EQ(Parse({"--prefs", name}).options.prefsPath, name);
  // SQLite takes ":memory:" as a database that is never written to disk; the "./" in front turns
  // the same text into an ordinary file name.
  EXPECT_EQ(Parse({"--prefs", ":memory:"}).options.prefsPath, "./:memory:");
}

struct BadOption {
  std::vector<std::string_view> args;
  const char* error;
};

// The error text is compared whole, so rewording a message means changing its row here. The rows
// cover unknown names, absent values, values out of range and options that do not go together.
TEST(AppOptions, BadLinesAreRefusedWithTheReason) {
  const BadOption cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed needs a whole number >= 0, got '-1'"},
      {{"--scene", "two"}, "--scene needs a build index >= 0, got 'two'"},
      {{"--dt", "0"}, "--dt needs seconds in (0, 1], got '0'"},
      {{"--dt", "inf"}, "--dt needs seconds in (0, 1], got 'inf'"},
      {{"--prefs", ""}, "--prefs needs a file"},
      {{"--headless"}, "--headless needs --run SCRIPT or --autopilot"},
      {{"--autopilot", "--run", "a.hhs"}, "--autopilot plays on its own; leave out --run"},
      {{"--ads-region", "EU"}, "--ads-region needs eea or other, got 'EU'"},
      {{"--ads-region"}, "--ads-region needs a value"},
  };
  // The first argument labels a failure, so a row needs at least one argument.
  for (const BadOption& b : cases) EXPECT_EQ(Parse(b.args).error, b.error) << b.args[0];
}

}  // namespace
}  // namespace hh::app
