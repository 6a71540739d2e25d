// The body-part garage: keys, purchase, previews, wrapping, truck switching and the advertisement hook.
#include "garage_fixture.h"

namespace hh::test {
namespace {

using namespace prefkeys;
// Category positions: NextTuningPart, BuyPart and the rest act on the category opened last. Wheels
// at 6 is the last one, so the next arrow wraps from it to 0.
constexpr int kHood = 3, kWheels = 6;

// The saved values differ on purpose: a garage that read the fitted hood by truck name would show
// 1, and one that reads it by position shows 3.
TEST_F(GarageTest, KeysNameTheTruckBothWays) {
  // Truck 2 is "Logger": ownership goes by its name, the fitted option by its position.
  Open([](PrefsStore& p) {
    p.SetInt("Logger_Hood_3", 1);
    p.SetInt("2HoodSelected", 3);
    p.SetInt("2_Hood_3", 1);            // wrong family: a position where the name belongs
    p.SetInt("LoggerHoodSelected", 1);  // and a name where the position belongs
  });
  EXPECT_EQ(garage().HoodSelected, 0);  // truck 0 is on show
  ShowTruck(2);
  EXPECT_EQ(garage().HoodSelected, 3);
  EXPECT_TRUE(garage().TuningCar[2].Hoods[3].unlocked);
  EXPECT_FALSE(garage().TuningCar[2].Hoods[1].unlocked);
  EXPECT_EQ(ShownOption(2, kHood), 3);

  garage().OpenCategoryImage(kHood);
  garage().PreviousTuningPart();  // hood 2 on show
  // Hood 2 has no ownership key yet, and the choice is saved all the same: SelectTuningPart does
  // not wait for a purchase.
  garage().SelectTuningPart();
  EXPECT_EQ(prefs().GetInt("2HoodSelected"), 2);
  EXPECT_FALSE(prefs().HasKey("LoggerHoodSelected2"));
  // No frame may run between setting Money and BuyPart, because the garage takes its money from
  // the saved score again each frame.
  garage().Money = 5000;
  garage().BuyPart();
  EXPECT_EQ(prefs().GetInt("Logger_Hood_2"), 1);
  EXPECT_FALSE(prefs().HasKey("2_Hood_2"));
}

TEST_F(GarageTest, OwnershipKeysOfEveryCategoryAndTheWheelsSuffix) {
  Open();
  garage().Money = 100000;
  // In each category the arrow goes from option 0 to 1, which is then bought and fitted, so the 14
  // keys below must all hold 1.
  for (int c = 0; c < tuning::kCategoryCount; ++c) {
    garage().OpenCategoryImage(c);
    garage().NextTuningPart();
    garage().BuyPart();
    garage().SelectTuningPart();
  }
  for (const char* key : {"Hauler_FrontBumper_1", "Hauler_RearBumper_1", "Hauler_SideSkirt_1",
                          "Hauler_Hood_1", "Hauler_Roof_1", "Hauler_Spoiler_1", "Hauler_Wheels_1"})
    EXPECT_EQ(prefs().GetInt(key), 1) << key;
  // The fitted wheel is saved under "Wheel" while its ownership uses "Wheels". One shared category
  // word for both key families would lose the saves of one of them.
  for (const char* key : {"0FrontBumperSelected", "0RearBumperSelected", "0SideSkirtSelected",
                          "0HoodSelected", "0RoofSelected", "0SpoilerSelected", "0WheelSelected"})
    EXPECT_EQ(prefs().GetInt(key), 1) << key;
}

struct PurchaseCase {
  // An offset from the price, not a balance: 0 is exactly enough and -1 is one short.
  int money;
  bool bought;
};
class Purchase : public GarageTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, AtThePriceSucceedsOneBelowIsRefused) {
  const PurchaseCase c = GetParam();
  const int price = PriceOf(2);
  Open([&](PrefsStore& p) { Write(p, kGameScore, price + c.money); });
  garage().OpenCategoryImage(kHood);
  garage().NextTuningPart();
  garage().NextTuningPart();
  // Without this frame the garage would still hold the money and price text from before the two
  // arrow steps.
  Frames(1);  // the garage reads the money each frame
  EXPECT_EQ(Text(garage().PartPrice), std::to_string(price) + " $");
  garage().BuyPart();
  Frames(1);
  EXPECT_EQ(prefs().GetInt("Hauler_Hood_2") == 1, c.bought);
  EXPECT_EQ(garage().TuningCar[0].Hoods[2].unlocked, c.bought);
  // A purchase takes the price off, so offset 0 leaves 0. A refused one takes nothing, so offset
  // -1 still has price - 1.
  EXPECT_EQ(Money(), c.bought ? c.money : price + c.money);
  EXPECT_EQ(garage().NotMoney->activeSelf(), !c.bought);
  EXPECT_EQ(BlurOn(), !c.bought);
  EXPECT_EQ(Text(garage().Locked), c.bought ? "Owned" : "Locked");
  EXPECT_EQ(garage().Fit->activeSelf(), c.bought);
  EXPECT_EQ(garage().Buy->activeSelf(), !c.bought);
  // Buying does not fit: the saved hood is still the stock one.
  EXPECT_FALSE(prefs().HasKey("0HoodSelected"));
  if (!c.bought) {
    // A refusal leaves the panel and the blur up until NotMoneyBack is called.
    garage().NotMoneyBack();
    EXPECT_FALSE(BlurOn());
  }
}
INSTANTIATE_TEST_SUITE_P(Money, Purchase, ::testing::Values(PurchaseCase{0, true}, PurchaseCase{-1, false}));

// A price of 0 does not imply ownership: the option stays locked until BuyPart writes its key, and
// a balance of 0 is enough for that.
TEST_F(GarageTest, AFreeOptionIsStillBoughtOnce) {
  Open();
  garage().OpenCategoryImage(0);
  Frames(1);
  EXPECT_EQ(Text(garage().Locked), "Locked");
  EXPECT_EQ(Text(garage().PartPrice), "0 $");
  EXPECT_TRUE(garage().Buy->activeSelf());
  EXPECT_FALSE(garage().Fit->activeSelf());
  garage().Money = 0;
  garage().BuyPart();
  Frames(1);
  EXPECT_EQ(prefs().GetInt("Hauler_FrontBumper_0"), 1);
  EXPECT_EQ(Text(garage().Locked), "Owned");
  // An owned option shows no price at all, not "0 $".
  EXPECT_EQ(Text(garage().PartPrice), "");
  EXPECT_TRUE(garage().Fit->activeSelf());
}

TEST_F(GarageTest, OptionsAndCategoriesWrapBothWays) {
  Open();
  garage().OpenCategoryImage(kWheels);
  // Starting from option 0, kOptions - 1 steps end on the last option, and the step after that has
  // to wrap.
  for (int i = 0; i < kOptions - 1; ++i) garage().NextTuningPart();
  EXPECT_EQ(garage().WheelSelected, kOptions - 1);
  garage().NextTuningPart();
  EXPECT_EQ(garage().WheelSelected, 0);
  EXPECT_EQ(ShownOption(0, kWheels), 0);
  garage().PreviousTuningPart();
  EXPECT_EQ(garage().WheelSelected, kOptions - 1);
  // All four wheel objects of the option are on, none of another option.
  EXPECT_EQ(ShownOption(0, kWheels), kOptions - 1);
  // The path reads truck, category, then option and corner: "Hauler/6/3RR" belongs to wheel option
  // 3, the last one, which the wrap backwards has just put on show.
  for (const char* corner : {"RR", "FL", "RL"}) {
    EXPECT_TRUE(Named(std::string("Hauler/6/3") + corner).activeSelf());
    EXPECT_FALSE(Named(std::string("Hauler/6/0") + corner).activeSelf());
  }

  EXPECT_EQ(garage().CategorySelected, kWheels);
  garage().NextTuningCategory();
  EXPECT_EQ(garage().CategorySelected, 0);
  garage().PreviousTuningCategory();
  EXPECT_EQ(garage().CategorySelected, kWheels);
}

TEST_F(GarageTest, BackAfterAPreviewShowsTheSavedOption) {
  Open();
  garage().Money = 10000;
  garage().OpenCategoryImage(kHood);
  garage().NextTuningPart();
  garage().NextTuningPart();
  garage().BuyPart();  // hood 2 owned, not fitted
  // Moves the preview to hood 3, so owned (2), shown (3) and saved (0) all differ and Back has to
  // pick the saved one.
  garage().NextTuningPart();
  EXPECT_EQ(ShownOption(0, kHood), 3);
  garage().Back();
  EXPECT_EQ(garage().HoodSelected, 0);
  EXPECT_EQ(ShownOption(0, kHood), 0);
  EXPECT_TRUE(garage().TuningCar[0].Hoods[2].unlocked);

  // Fitted, then previewed away: Back shows the fitted one again.
  garage().NextTuningPart();
  garage().NextTuningPart();
  // Back left the hood category open and option 0 on show, so two steps reach hood 2. Fitting
  // saves it, the next step previews 3, and Back returns to 2.
  garage().SelectTuningPart();
  garage().NextTuningPart();
  garage().Back();
  EXPECT_EQ(ShownOption(0, kHood), 2);
}

TEST_F(GarageTest, EachTruckReloadsItsOwnStateAndDropsPreviews) {
  Open([](PrefsStore& p) {
    p.SetInt("1RoofSelected", 2);
    p.SetInt("Tipper_Roof_2", 1);
  });
  // Category 4 is the roof, which is why the checks below read RoofSelected and Roofs.
  garage().OpenCategoryImage(4);
  garage().NextTuningPart();  // a preview on truck 0
  ShowTruck(1);
  EXPECT_EQ(garage().TuningCarSelected, 1);
  EXPECT_EQ(garage().RoofSelected, 2);
  EXPECT_EQ(ShownOption(1, 4), 2);
  EXPECT_TRUE(garage().TuningCar[1].Roofs[2].unlocked);
  // Truck 0 has no saved roof, and a missing key reads as option 0. Ownership is reloaded too, so
  // the roof owned on truck 1 must not show up here.
  ShowTruck(0);
  EXPECT_EQ(garage().RoofSelected, 0);  // the preview is gone
  EXPECT_FALSE(garage().TuningCar[0].Roofs[2].unlocked);
  EXPECT_EQ(ShownOption(0, 4), 0);
}

TEST_F(GarageTest, AdvertHookOnTheFirstEleventhAndTwentyFirstCountedAction) {
  Open();
  std::vector<int> calledOn;
  // Counted actions, in turn, with category arrows (never counted) between them.
  const std::function<void()> counted[] = {[&] { garage().NextTuningPart(); },
                                           [&] { garage().PreviousTuningPart(); },
                                           [&] { garage().OpenCategoryImage(1); },
                                           [&] { garage().BuyPart(); }, [&] { garage().SelectTuningPart(); }};
  for (int action = 1; action <= 25; ++action) {
    const int before = menu().adverts;
    garage().NextTuningCategory();
    garage().PreviousTuningCategory();
    EXPECT_EQ(menu().adverts, before) << "category arrows count";
    // Action 1 runs entry 1, action 5 runs entry 0. The hook falls on entry 1 at 1, 11 and 21, but
    // the other entries are tested as well: if one of them did not count, the second call would
    // come later than action 11.
    counted[size_t(action) % std::size(counted)]();
    if (menu().adverts != before) calledOn.push_back(action);
  }
  EXPECT_EQ(calledOn, (std::vector<int>{1, 11, 21}));
}

TEST_F(GarageTest, OpeningACategoryShowsItsButtonsAndHidesTheColourPanel) {
  Open();
  // Switched off first, so that the check below can only pass if OpenCategoryImage turns the
  // buttons on.
  garage().butonlar->SetActive(false);
  garage().OpenCategoryImage(5);
  EXPECT_EQ(garage().CategorySelected, 5);
  EXPECT_TRUE(garage().butonlar->activeSelf());
  EXPECT_FALSE(garage().colorPanel->activeSelf());
  bool logged = false;
  for (const LogEntry& e : world().log.Captured()) logged |= e.text == "CATOGORYYY5";
  EXPECT_TRUE(logged);
}

// A save from an older catalogue, or a menu with more trucks than the catalogue: no crash, option 0.
TEST_F(GarageTest, ASelectionBeyondTheOptionsOrATruckBeyondTheCatalogueIsSurvived) {
  // 9 lies past the last option. The garage falls back to 0 and logs an error that names the key,
  // which the loop below looks for.
  Open([](PrefsStore& p) { p.SetInt("0SpoilerSelected", 9); });
  EXPECT_EQ(garage().SpoilerSelected, 0);
  EXPECT_EQ(ShownOption(0, 5), 0);
  bool reported = false;
  for (const LogEntry& e : world().log.Captured())
    reported |= e.level == LogLevel::Error && e.text.find("0SpoilerSelected") != std::string::npos;
  EXPECT_TRUE(reported);

  // Position 7 has no catalogue entry, so each call below has to cope with a truck it cannot look
  // up, and the selected position must stay 7.
  ShowTruck(7);
  garage().OpenCategoryImage(0);
  garage().NextTuningPart();
  garage().BuyPart();
  garage().SelectTuningPart();
  garage().Back();
  Frames(2);
  EXPECT_EQ(garage().TuningCarSelected, 7);
}

}  // namespace
}  // namespace hh::test
