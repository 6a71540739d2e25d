#include <string>

#include "platform/ads/mobile_ads.h"
#include "platform/ui/button.h"
#include "services/ads_manager.h"
#include "services/get_free_cash.h"
#include "services/service_settings.h"
#include "shell/menu_fixture.h"
#include "support/recording_opener.h"

namespace hh::test {
namespace {

class MenuServicesTest : public MenuTest {
 protected:
  void Press(const std::string& path) {
    Get<ui::Button>(path).Press();
    Frames(1);
  }
};

TEST_F(MenuServicesTest, FreeCashButtonOpensThePanelAndEachTakePays) {
  Open([](PrefsStore& p) { prefkeys::Write(p, prefkeys::kGameScore, 1000); });
  Run(3);
  EXPECT_FALSE(Shown("Canvas/FreeCashPanel"));
  for (int round = 1; round <= 2; ++round) {
    Press("Canvas/TopBar/FreeCash");
    EXPECT_TRUE(Shown("Canvas/FreeCashPanel"));
    Press("Canvas/FreeCashPanel/Card/Take");
    EXPECT_FALSE(Shown("Canvas/FreeCashPanel"));
    EXPECT_EQ(Money(), 1000 + 500 * round);
  }
  Run(1.5);  // the top bar counts up to the new sum
  EXPECT_EQ(Get<ui::Text>("Canvas/TopBar/Money/GameScore").text, "2000");
}

TEST_F(MenuServicesTest, WatchingTheAdFromTheFreeCashPanelPaysTheReward) {
  Open();
  Run(3);
  Press("Canvas/TopBar/FreeCash");
  Press("Canvas/FreeCashPanel/Card/WatchAd");
  ads::MobileAds* net = world().GetSystem<ads::MobileAds>();
  ASSERT_NE(net, nullptr);
  EXPECT_TRUE(net->cardShowing());
  Run(net->settings.rewardedSeconds + 0.5);
  EXPECT_FALSE(net->cardShowing());
  EXPECT_EQ(Money(), 2500);
  EXPECT_TRUE(Shown("Canvas/FreeCashPanel"));  // still offered until taken
}

TEST_F(MenuServicesTest, BannerComesUpAfterTheStartUpDelayAndSocialButtonsPayOnce) {
  Open();
  Run(7.5);
  EXPECT_FALSE(At("Ads/Banner").activeSelf());
  Run(1.5);
  EXPECT_TRUE(At("Ads/Banner").activeSelf());
  Press("Canvas/Panels/MainMenu/Column/Settings");
  Press("Canvas/Panels/Settings/Social/Instagram");
  Press("Canvas/Panels/Settings/Social/Instagram");
  Run(5.5);
  EXPECT_EQ(Money(), 500);
  EXPECT_TRUE(Logged(LogLevel::Info, "open https://www.instagram.com/"));
}

// In the window the buttons reach the desktop's opener.
TEST_F(MenuServicesTest, RateAndMoreGamesOpenTheStore) {
  RecordingOpener opener;
  Open();
  world().app.urls.mode = UrlOpener::Mode::Desktop;
  Run(3);
  Press("Canvas/Panels/MainMenu/Offers/Rate");
  Press("Canvas/Panels/MainMenu/Offers/MoreGames");
  world().app.urls.Reap(true);
  EXPECT_EQ(opener.Addresses(), (std::vector<std::string>{std::string(services::settings::kRatePage),
                                                          std::string(services::settings::kStudioPage)}));
}

}  // namespace
}  // namespace hh::test
