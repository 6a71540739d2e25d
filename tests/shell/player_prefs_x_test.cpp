/*
 * Colours and float arrays are written through PlayerPrefsX into an in-memory store and read back,
 * and some tests also compare the raw Base64 text, so the saved format is pinned as well as the
 * round trip. The fixture's store and captured log are shared by the preference objects a test
 * makes, which lets one of them read what another wrote in a different byte order. Rejected
 * records are observed twice: as an empty result and as an error in the log. The Base64 functions
 * are also tested directly, without a store.
 */
#include "shell/player_prefs_x.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"

namespace hh {
namespace {

using Endianness = PlayerPrefsX::Endianness;

class PlayerPrefsXTest : public ::testing::Test {
 protected:
  // Capture is switched on before the store is opened, so anything logged during opening is kept
  // as well.
  PlayerPrefsXTest() {
    log.SetEcho(false);
    log.SetCapture(true);
    store = PrefsStore::Open(":memory:", log);
  }
  // Builds a new object over the same store and log on each call, so a record outlives the object
  // that wrote it.
  PlayerPrefsX Prefs(Endianness order = PlayerPrefsX::kMachineOrder) {
    return PlayerPrefsX(*store, log, PlayerPrefsX::Options{.machineOrder = order});
  }

  // Declared before the store because members are destroyed in reverse order: the store, which was
  // handed this log, goes first.
  Log log;
  std::unique_ptr<PrefsStore> store;
};

// Compares bit patterns because == would accept -0.0f for 0.0f and would reject a NaN against
// itself.
void ExpectSameBits(float expected, float actual) {
  EXPECT_EQ(std::bit_cast<uint32_t>(expected), std::bit_cast<uint32_t>(actual))
      << expected << " vs " << actual;
}

TEST_F(PlayerPrefsXTest, ColoursRoundTripBitForBit) {
  // Includes values that a conversion through text or arithmetic could change: a negative zero,
  // components outside 0 to 1, the largest float, and 1e-40f, which is subnormal (the smallest
  // normal float is about 1.18e-38).
  const Color colours[] = {{1, 1, 1, 1},
                           {0.8f, 0.8f, 0.8f, 0.2f},
                           {0.1f, 0.2f, 0.3f, 0.4f},
                           {-1.5f, 2.25f, 1.1f, -0.0f},
                           {1e-40f, std::numeric_limits<float>::max(), -3e38f, 7.0f},
                           {0, 0, 0, 0}};
  // Whatever the host's own order is, one of the two differs from it, so the reordering path is
  // exercised on any machine.
  for (Endianness order : {Endianness::Little, Endianness::Big}) {
    PlayerPrefsX prefs = Prefs(order);
    for (const Color& c : colours) {
      ASSERT_TRUE(prefs.SetColor("VehicleWheelsColor0", c));
      const Color back = prefs.GetColor("VehicleWheelsColor0");
      ExpectSameBits(c.r, back.r);
      ExpectSameBits(c.g, back.g);
      ExpectSameBits(c.b, back.b);
      ExpectSameBits(c.a, back.a);
    }
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlayerPrefsXTest, NanStaysNan) {
  PlayerPrefsX prefs = Prefs();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(prefs.SetColor("c", {nan, 0.5f, nan, 1}));
  const Color back = prefs.GetColor("c");
  EXPECT_TRUE(std::isnan(back.r));
  EXPECT_FLOAT_EQ(back.g, 0.5f);
  EXPECT_TRUE(std::isnan(back.b));
  // A colour with NaN in it must still count as stored. Its squared length is NaN too, and NaN
  // never compares as below a threshold.
  EXPECT_FALSE(IsNoColourStored(back));
}

// The record is the saved format other tools read: kind byte 0, four little-endian floats, Base64.
TEST_F(PlayerPrefsXTest, RecordHasTheSavedLayout) {
  PlayerPrefsX prefs = Prefs();
  prefs.SetColor("a", {1, 0, 0, 1});
  prefs.SetColor("b", {0.25f, -2.5f, 3.75f, 0.5f});
  // The record is 1 + 4 * 4 = 17 bytes, hence 24 characters with one padding. 1.0f is 0x3F800000,
  // stored as 00 00 80 3F; after the kind byte the first groups are 00 00 00 ("AAAA") and 80 3F 00
  // ("gD8A").
  EXPECT_EQ(store->GetString("a"), "AAAAgD8AAAAAAAAAAAAAgD8=");
  EXPECT_EQ(store->GetString("b"), "AAAAgD4AACDAAABwQAAAAD8=");
}

TEST_F(PlayerPrefsXTest, BigEndianMachineWritesTheSameRecord) {
  const Color c{0.25f, -2.5f, 3.75f, 0.5f};
  Prefs(Endianness::Little).SetColor("little", c);
  Prefs(Endianness::Big).SetColor("big", c);
  EXPECT_EQ(store->GetString("big"), store->GetString("little"));
  // Equality between the two records would also hold if both were wrong in the same way, so the
  // text is checked against a fixed one too.
  EXPECT_EQ(store->GetString("big"), "AAAAgD4AACDAAABwQAAAAD8=");
  // A record written on one kind of machine reads back the same on the other.
  const Color back = Prefs(Endianness::Big).GetColor("little");
  EXPECT_EQ(back, c);
  EXPECT_FLOAT_EQ(back.g, -2.5f);
}

TEST_F(PlayerPrefsXTest, FloatArraysOfAnyLength) {
  PlayerPrefsX prefs = Prefs();
  // An array of n floats takes 1 + 4n bytes. Lengths 0, 1 and 2 give 1, 5 and 9 bytes, which leave
  // remainders 1, 2 and 0 modulo 3, so all the Base64 tails occur. The empty array is a valid
  // record of just the kind byte.
  const std::vector<std::vector<float>> arrays = {{}, {1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4, 5, 6, 7}};
  for (const auto& floats : arrays) {
    ASSERT_TRUE(prefs.SetFloatArray("f", floats));
    EXPECT_EQ(prefs.GetFloatArray("f"), floats);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlayerPrefsXTest, FewerThanFourFloatsReadAsTransparentBlack) {
  PlayerPrefsX prefs = Prefs();
  // A short array must not be used in part: {1, 1, 1} gives red 0, not red 1 with a missing alpha.
  for (const std::vector<float>& floats : {std::vector<float>{}, {1, 1}, {1, 1, 1}}) {
    prefs.SetFloatArray("short", floats);
    const Color c = prefs.GetColor("short");
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 0);
    EXPECT_TRUE(IsNoColourStored(c));
  }
  // More than four: the first four are the colour.
  prefs.SetFloatArray("long", std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 9});
  EXPECT_EQ(prefs.GetColor("long"), Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(PlayerPrefsXTest, AbsentKeyIsEmptyWithoutError) {
  PlayerPrefsX prefs = Prefs();
  // An absent key gives the same empty result as a corrupt one; the difference is that it logs no
  // error.
  EXPECT_TRUE(prefs.GetFloatArray("VehicleSmokeColor3").empty());
  EXPECT_TRUE(IsNoColourStored(prefs.GetColor("VehicleSmokeColor3")));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlayerPrefsXTest, BlackWrittenAsTransparentReadsAsNoColour) {
  PlayerPrefsX prefs = Prefs();
  prefs.SetColor("k", {0, 0, 0, 0});
  // The key exists, yet its colour reads as none, so a caller cannot tell the two states apart
  // from the colour. Alpha 1 is enough to make black a real colour.
  EXPECT_TRUE(store->HasKey("k"));
  EXPECT_TRUE(IsNoColourStored(prefs.GetColor("k")));
  prefs.SetColor("k", {0, 0, 0, 1});
  EXPECT_FALSE(IsNoColourStored(prefs.GetColor("k")));
}

TEST(NoColourStored, ThresholdOnSquaredLength) {
  EXPECT_TRUE(IsNoColourStored({0, 0, 0, 0}));
  // The squares are 1e-12 here and 1e-8 on the next line, so the threshold lies between them. The
  // negative case checks that the sign is lost by squaring: -0.5 gives 0.25, where a plain sum
  // would fall below zero.
  EXPECT_TRUE(IsNoColourStored({1e-6f, 0, 0, 0}));
  EXPECT_FALSE(IsNoColourStored({0, 0, 0, 1e-4f}));
  EXPECT_FALSE(IsNoColourStored({-0.5f, 0, 0, 0}));
}

struct Rejection {
  const char* stored;
  const char* why;
  bool wrongKind;
};

TEST_F(PlayerPrefsXTest, BadRecordsAreRejectedAndLogged) {
  // Spare bits are those a padded group cannot use: in "AB==" the B is 000001 and its low four
  // bits are dropped, so they must be zero. The last two records decode properly to 17 bytes but
  // start with byte 7 ("Bw") and byte 1 ("AQ"), so they fail on the kind and get the other
  // message.
  const Rejection cases[] = {
      {"", "no bytes at all", false},
      {"AAAAAA==", "4 bytes: not one kind byte plus whole floats", false},
      {"AAAAgD8AAIA/AACA", "12 bytes", false},
      {"AAAAgD8", "length not a multiple of 4", false},
      {"AAAA!D8AAAAAAAAAAAAAgD8=", "character outside the alphabet", false},
      {"AAAAgD8AAAAAAAAAAAAAgD8=\n", "trailing newline", false},
      {" AAAAgD8AAAAAAAAAAAAAgD8=", "leading space", false},
      {"AA=A", "padding inside", false},
      {"A===", "three padding characters", false},
      {"====", "only padding", false},
      {"AB==", "spare bits set", false},
      {"AAAAgD8AAAAAAAAAAAAAgD9=", "spare bits set before one padding", false},
      {"AAAAgD8AAAAAAAAAAAAAgD8-", "URL-safe alphabet", false},
      {"BwAAgD8AAIA/AACAPwAAgD8=", "colour kind 7 instead of float", true},
      {"AQAAgD8AAIA/AACAPwAAgD8=", "int kind 1", true},
  };
  PlayerPrefsX prefs = Prefs();
  for (const Rejection& c : cases) {
    SCOPED_TRACE(c.why);
    // Cleared for each case, because exactly one entry is expected below. The GetColor call comes
    // after that count, as it reads the bad record again.
    log.ClearCaptured();
    store->SetString("VehicleWheelsColor2", c.stored);
    EXPECT_TRUE(prefs.GetFloatArray("VehicleWheelsColor2").empty());
    const std::string expected = c.wrongKind ? "VehicleWheelsColor2 is not a Float array"
                                             : "Corrupt preference file for VehicleWheelsColor2";
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_EQ(log.Captured()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Captured()[0].text, expected);
    EXPECT_TRUE(IsNoColourStored(prefs.GetColor("VehicleWheelsColor2")));
    // The bad value stays until overwritten.
    EXPECT_EQ(store->GetString("VehicleWheelsColor2"), c.stored);
  }
}

TEST_F(PlayerPrefsXTest, KeyOfAnotherKindIsCorrupt) {
  store->SetInt("BoughtVehicle0", 1);
  EXPECT_TRUE(Prefs().GetFloatArray("BoughtVehicle0").empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Corrupt preference file for BoughtVehicle0"));
}

TEST(Base64, RoundTripsEveryTailLength) {
  std::vector<uint8_t> bytes;
  // Reused across the loop, so decoding must replace the old contents rather than append to them.
  std::vector<uint8_t> back;
  for (int n = 0; n < 40; ++n) {
    const std::string text = EncodeBase64(bytes);
    // The integer division comes first and rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8
    // characters.
    EXPECT_EQ(text.size(), size_t((n + 2) / 3 * 4));
    ASSERT_TRUE(DecodeBase64(text, back)) << text;
    EXPECT_EQ(back, bytes);
    bytes.push_back(uint8_t(n * 37 + 201));
  }
}

TEST(Base64, KnownTexts) {
  const std::string hello = "Many hands make light work.";
  const std::vector<uint8_t> bytes(hello.begin(), hello.end());
  EXPECT_EQ(EncodeBase64(bytes), "TWFueSBoYW5kcyBtYWtlIGxpZ2h0IHdvcmsu");
  // These 24 bits split into 62, 63, 62, 63, the two alphabet positions where standard and
  // URL-safe Base64 differ.
  const std::vector<uint8_t> high = {0xFB, 0xFF, 0xBF};
  EXPECT_EQ(EncodeBase64(high), "+/+/");
  std::vector<uint8_t> out;
  ASSERT_TRUE(DecodeBase64("+/+/", out));
  EXPECT_EQ(out, high);
}

}  // namespace
}  // namespace hh
