/*
 * Pins the exact text of the preference keys, because a saved value is found again only under the
 * same spelling, and then reads and writes through the typed key table on a fresh store.
 */
#include "shell/pref_keys.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/log.h"

namespace hh::prefkeys {
namespace {

TEST(PrefKeys, BuiltKeysUsePlainDecimals) {
  EXPECT_EQ(BoughtVehicleKey(0), "BoughtVehicle0");
  EXPECT_EQ(BoughtVehicleKey(12), "BoughtVehicle12");
  EXPECT_EQ(VehicleWheelsColorKey(3), "VehicleWheelsColor3");
  EXPECT_EQ(VehicleSmokeColorKey(3), "VehicleSmokeColor3");
  EXPECT_EQ(BestTimeKey(3), "BestTime3");
  EXPECT_EQ(LevelStarKey(3), "LevelStar3");
  EXPECT_EQ(RewardPaidKey(2), "2alındı");
}

TEST(PrefKeys, TuningKeysSpellOwnershipAndSelectionDifferently) {
  EXPECT_EQ(TuningOwnedKey("Titan", TuningPart::FrontBumper, 0), "Titan_FrontBumper_0");
  EXPECT_EQ(TuningOwnedKey("Titan", TuningPart::SideSkirt, 4), "Titan_SideSkirt_4");
  EXPECT_EQ(TuningOwnedKey("Titan", TuningPart::Wheels, 2), "Titan_Wheels_2");
  // The number leads here and the part is "Wheel", while the ownership key above says "Wheels".
  // Making them uniform would lose saved selections.
  EXPECT_EQ(TuningSelectedKey(1, TuningPart::Wheels), "1WheelSelected");
  EXPECT_EQ(TuningSelectedKey(0, TuningPart::Spoiler), "0SpoilerSelected");
  EXPECT_EQ(PaintKey(2, kGlossMat), "2GlossMat");
  EXPECT_EQ(PaintKey(0, kNeonR), "0neonR");
  EXPECT_EQ(StanceKey("Hauler", kFrontCamber), "Hauler_FrontCamber");
}

TEST(PrefKeys, ReadsPassTheTableFallbacks) {
  Log log;
  log.SetEcho(false);
  auto store = PrefsStore::Open("", log);
  // Nothing has been written yet, so these reads return the fallbacks held in the table.
  EXPECT_EQ(Read(*store, kGameScore), 0);
  EXPECT_EQ(Read(*store, kSavedFuel), 0.0f);
  EXPECT_EQ(Read(*store, kControlMode), "");
  EXPECT_EQ(Read(*store, kCarSelected), 0);
  Write(*store, kControlMode, kControlStr);
  // Reading by literal name shows that the table entry writes under that key.
  EXPECT_EQ(store->GetString("ControlMode"), "Str");
  Write(*store, kSavedFuel, kFullTankLitres);
  EXPECT_EQ(store->GetFloat("SavedFuel"), 50.0f);
  EXPECT_FLOAT_EQ(store->GetFloat(PaintKey(0, kGlossMat), kDefaultGloss), 0.95f);
}

}  // namespace
}  // namespace hh::prefkeys
