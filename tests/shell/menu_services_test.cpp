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
  // Each opener runs on its own; wait for one before the next so their lines keep the presses' order.
  Press("Canvas/Panels/MainMenu/Offers/Rate");
  world().app.urls.Reap(true);
  Press("Canvas/Panels/MainMenu/Offers/MoreGames");
  world().app.urls.Reap(true);
  EXPECT_EQ(opener.Addresses(), (std::vector<std::string>{std::string(services::settings::kRatePage),
                                                          std::string(services::settings::kStudioPage)}));
}

// The first counted request of the scene shows the interstitial, the next ones bring the banner back.
TEST_F(MenuServicesTest, LeavingTheGarageAndStartingAMissionAreCountedInterstitialRequests) {
  Open();
  Run(3);
  ads::MobileAds& net = ads::MobileAds::Of(world());
  AdsManager& ads = Get<AdsManager>("Ads");
  Press("Canvas/Panels/MainMenu/Column/Garage");
  EXPECT_EQ(ads.adscount, 0);
  Press("Canvas/Panels/SelectVehicle/Back");
  EXPECT_EQ(ads.adscount, 1);
  Frames(1);
  ASSERT_TRUE(net.cardShowing());
  EXPECT_EQ(net.card()->title, "TEST AD");
  net.PressCardButton(0);
  Frames(1);
  Press("Canvas/Panels/MainMenu/Column/Play");
  Press("Canvas/Panels/SelectLevelsnow/Cards/Card2/Play");
  EXPECT_EQ(ads.adscount, 2);
  Frames(1);
  EXPECT_FALSE(net.cardShowing());
}

// The banner is the network's: it stays up into the mission, until the mission's own has loaded.
TEST_F(MenuServicesTest, TheBannerStaysUpAcrossTheSceneChange) {
  Open();
  Run(9);
  ads::MobileAds& net = ads::MobileAds::Of(world());
  ASSERT_NE(world().FindByPath("AdBanner"), nullptr);
  world().LoadScene(1);
  Frames(1);
  ASSERT_EQ(world().activeScene().buildIndex(), 1);
  GameObject* kept = world().FindByPath("AdBanner");
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->activeInHierarchy());
  Run(9);
  EXPECT_EQ(net.bannerCount(), 1u);
  EXPECT_NE(world().FindByPath("AdBanner"), nullptr);
  EXPECT_EQ(world().FindByPath("AdBanner#2"), nullptr);
}

}  // namespace
}  // namespace hh::test
