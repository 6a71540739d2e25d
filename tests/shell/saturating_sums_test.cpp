// Stored and authored numbers at the int limit: every sum saturates instead of wrapping round.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "ads_scene_fixture.h"
#include "menu_fixture.h"
#include "platform/core/saturate.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "services/get_free_cash.h"
#include "services/get_social_free.h"
#include "shell/canvas_control.h"
#include "shell/finish_canvas.h"
#include "shell/fuel_panel.h"
#include "shell/mission_data.h"
#include "shell/pref_keys.h"
#include "shell/set_mission.h"

namespace hh::test {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(SaturatingSum, StopsAtTheLimitsAndIsExactInside) {
  struct Case {
    int32_t a, b, sum, difference;
  };
  // The negative range is one longer than the positive. 0 - kMin would be 2147483648, one too
  // many, so it stops at kMax, while -5 - kMin is 2147483643 and fits exactly as kMax - 4. kMin +
  // kMax is -1 and must not be clamped, although both operands are limits.
  const Case cases[] = {
      {2, 3, 5, -1},
      {kMax, 1, kMax, kMax - 1},
      {kMax, kMax, kMax, 0},
      {kMin, -1, kMin, kMin + 1},
      {kMin, kMax, -1, kMin},
      {-5, kMin, kMin, kMax - 4},
      {kMax - 10, 10, kMax, kMax - 20},
      {0, kMin, kMin, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
  }
}

// One way the game adds to the stored money, played on a bare world.
struct Payer {
  const char* name;
  int32_t amount;  // what the payer adds
  std::function<void(World&, int32_t amount)> pay;
};

// Creates a new object per call, so one world can be paid several times. The payment is made
// inside GetButton, as the caller reads the score without another tick.
void PressFreeCash(World& w, int32_t amount) {
  GetFreeCash& cash = w.CreateObject("FreeCash").AddComponent<GetFreeCash>();
  cash.odulsayı = amount;
  w.Tick(1.0 / 60);
  cash.GetButton();
}

// Each network pays once per saved state, so its flag is cleared for every round.
void OpenSocialPage(World& w, int32_t) {
  w.prefs().DeleteKey(prefkeys::RewardPaidKey(0));
  GetSocialFree& social = w.CreateObject("Links").AddComponent<GetSocialFree>();
  w.Tick(1.0 / 60);
  social.Openurl(0);
  for (int i = 0; i < 6 * 60; ++i) w.Tick(1.0 / 60);
}

// The result screen pays the price the data file gives the selected mission.
void ParkWithPrice(World& w, int32_t price) {
  auto info = std::make_shared<InfoTextSO>();
  // The list has one price, so the selected mission written below must be 0 to find it.
  info->missionPrice = {price};
  FınıshCanvas& results = w.CreateObject("Results").AddComponent<FınıshCanvas>();
  results.moneyText = Ref<ui::Text>(&w.CreateObject("Money").AddComponent<ui::Text>());
  results.info_sc_object = info;
  prefkeys::Write(w.prefs(), prefkeys::kSelectedMission, 0);
  results.fillFinishedValues();
}

class MoneyAtTheLimit : public ::testing::TestWithParam<Payer> {
 protected:
  World world{WorldOptions{.prefsPath = "", .seed = 1, .echoLog = false, .captureLog = true}};
  int Money() { return prefkeys::Read(world.prefs(), prefkeys::kGameScore); }
};

TEST_P(MoneyAtTheLimit, StaysAtTheTopAndStillPaysBelowIt) {
  const Payer& payer = GetParam();
  prefkeys::Write(world.prefs(), prefkeys::kGameScore, kMax);
  payer.pay(world, payer.amount);
  EXPECT_EQ(Money(), kMax) << payer.name;
  // One more than the highest balance that still fits: for 500 it is 2147483148, and adding 500
  // passes the limit by one. For a price of kMax the balance is 1, and the expression itself does
  // not overflow when evaluated from left to right.
  prefkeys::Write(world.prefs(), prefkeys::kGameScore, kMax - payer.amount + 1);
  payer.pay(world, payer.amount);
  EXPECT_EQ(Money(), kMax) << payer.name << " from just below the top";
  prefkeys::Write(world.prefs(), prefkeys::kGameScore, 7);
  payer.pay(world, payer.amount);
  // The expected value saturates too, because 7 plus the kMax price is beyond the range; for the
  // other payers it is the plain sum.
  EXPECT_EQ(Money(), SaturatingAdd(7, payer.amount)) << payer.name << " an ordinary payment";
}

INSTANTIATE_TEST_SUITE_P(Payers, MoneyAtTheLimit,
                         ::testing::Values(Payer{"FreeCash", 500, PressFreeCash},
                                           Payer{"SocialBonus", 500, OpenSocialPage},
                                           Payer{"ParkPay", 1900, ParkWithPrice},
                                           Payer{"ParkPayOfAnIntMaxPrice", kMax, ParkWithPrice}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsSceneTest, AWatchedRewardOnTopMoneyStaysAtTheTop) {
  Build();
  // Leaves room for a single unit, so a reward larger than 1 has to be cut at the limit.
  prefkeys::Write(world.prefs(), prefkeys::kGameScore, kMax - 1);
  Run(9);
  manager->ShowRewardedVideo();
  Run(5.1);
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kGameScore), kMax);
}

TEST(UnlockAtTheLimit, TheLastMissionIndexUnlocksWithoutWrapping) {
  World world{WorldOptions{.prefsPath = "", .seed = 1, .echoLog = false, .captureLog = true}};
  CanvasControl& run = world.CreateObject("Canvas").AddComponent<CanvasControl>();
  // Unlocking the mission after this one would need kMax + 1, which a wrapping sum would turn into
  // the lowest int.
  prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, kMax);
  run.FillFinishValues();
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kCurrentLevelUnlocked), kMax);

  // A card is open whatever the margin added to a top unlocked index.
  SetMission& card = world.CreateObject("Card").AddComponent<SetMission>();
  // Uses the unlocked index kMax left by the step above. A margin added with wrapping would make
  // the bound negative and lock even card 0.
  for (int32_t index : {0, 12, kMax}) {
    card.index = index;
    EXPECT_FALSE(card.IsLocked()) << index;
  }
}

TEST(FuelPriceAtTheLimit, AHugeOrBrokenStoredFuelGivesABoundedPrice) {
  // A gap of 10 costs 50, and a negative gap costs nothing.
  EXPECT_EQ(fuel::Cost(50, 40), 50);
  EXPECT_EQ(fuel::Cost(40, 50), 0);
  // Converting a float outside the int range is undefined behaviour in C++, so the result must be
  // bounded before it becomes an int. NaN, which fails ordinary range comparisons, is expected to
  // cost 0.
  EXPECT_EQ(fuel::Cost(50, -1e30f), kMax);
  EXPECT_EQ(fuel::Cost(50, -std::numeric_limits<float>::infinity()), kMax);
  EXPECT_EQ(fuel::Cost(50, std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(fuel::Cost(50, std::numeric_limits<float>::infinity()), 0);
}

TEST_F(MenuTest, ANegativeStoredBalanceShowsAsZero) {
  // This is what 2147483647 + 500 becomes when it wraps in 32 bits. The label shows 0 for such a
  // balance instead of a negative number.
  Open([](PrefsStore& p) { prefkeys::Write(p, prefkeys::kGameScore, -2147483149); });
  Frames(1);
  EXPECT_EQ(menu().menuGUI.GameScore->text, "0");
}

}  // namespace
}  // namespace hh::test
