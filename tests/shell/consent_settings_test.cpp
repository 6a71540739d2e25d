// Consent by the stand-in's region and device settings, reached the way the scenario player's set
// reaches them; the settings panel's Privacy button bringing the form back; the answer kept and
// honoured by the ads that load afterwards.
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/consent.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/mobile_ads_settings.h"
#include "platform/ui/button.h"
#include "services/ads_gecis.h"
#include "services/service_settings.h"
#include "shell/menu_fixture.h"

namespace hh::test {
namespace {

class ConsentSettingsTest : public MenuTest {
 protected:
  // As `set Ads MobileAdsSettings.<field> <value>` does it.
  bool SetSetting(const char* field, const std::string& value) {
    auto& settings = Get<ads::MobileAdsSettings>("Ads");
    const FieldInfo* f = settings.GetClass().FindField(field);
    return f && f->set && f->set(settings, value, &world());
  }
  ads::MobileAds& Net() { return ads::MobileAds::Of(world()); }
  void Press(const std::string& path) {
    Get<ui::Button>(path).Press();
    Frames(1);
  }
};

struct ConsentCase {
  const char* name;
  const char* region;
  bool testDevice;
  bool asked;
};

class ConsentBranches : public ConsentSettingsTest, public ::testing::WithParamInterface<ConsentCase> {};

// The form shows on a fresh install in the EEA, or anywhere on the build's test device.
TEST_P(ConsentBranches, TheFormShowsWhereTheFlowAsksForIt) {
  const ConsentCase& c = GetParam();
  Open();
  ASSERT_TRUE(SetSetting("region", c.region));
  ASSERT_TRUE(SetSetting("deviceId", c.testDevice ? std::string(services::settings::kConsentTestDevice)
                                                  : std::string("someone-else")));
  Run(2);
  EXPECT_EQ(Net().cardShowing(), c.asked);
  EXPECT_EQ(Net().cardShowing() && Net().card()->title == "YOUR PRIVACY", c.asked);
}

INSTANTIATE_TEST_SUITE_P(Settings, ConsentBranches,
                         ::testing::Values(ConsentCase{"OutsideOtherDevice", "other", false, false},
                                           ConsentCase{"EeaOtherDevice", "eea", false, true},
                                           ConsentCase{"OutsideTestDevice", "other", true, true},
                                           ConsentCase{"EeaTestDevice", "eea", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentSettingsTest, SettingsReadBackAndRefuseAnUnknownRegion) {
  Open();
  EXPECT_TRUE(SetSetting("region", "eea"));
  EXPECT_FALSE(SetSetting("region", "moon"));
  const auto& settings = Get<ads::MobileAdsSettings>("Ads");
  EXPECT_EQ(settings.GetClass().FindField("region")->get(settings, &world()), "eea");
  EXPECT_TRUE(Net().settings.inEea);
}

// Ads stay non-personalised until the player agrees; the Privacy button lets them change their mind.
TEST_F(ConsentSettingsTest, PrivacyButtonBringsTheFormBackAndTheAnswerIsHonoured) {
  Open();
  SetSetting("region", "eea");
  Run(2);
  ASSERT_TRUE(Net().cardShowing());
  Net().PressCardButton(1);  // DECLINE
  Run(3);
  EXPECT_EQ(prefs().GetInt(ads::kConsentAnswerKey, 0), 2);
  Get<AdsGecis>("Ads").LoadInterstitialAd();
  Run(1);
  ASSERT_TRUE(Get<AdsGecis>("Ads").interstitialAd);
  EXPECT_FALSE(Get<AdsGecis>("Ads").interstitialAd->personalised());
  EXPECT_TRUE(Logged(LogLevel::Info, "personalised: false"));

  Press("Canvas/Panels/MainMenu/Column/Settings");
  Press("Canvas/Panels/Settings/Services/Privacy");
  Run(1);
  ASSERT_TRUE(Net().cardShowing()) << "the form comes back though consent was given";
  Net().PressCardButton(0);  // AGREE
  Run(1);
  EXPECT_FALSE(Net().cardShowing());
  EXPECT_EQ(prefs().GetInt(ads::kConsentAnswerKey, 0), 1);
  Get<AdsGecis>("Ads").LoadInterstitialAd();
  Run(1);
  EXPECT_TRUE(Get<AdsGecis>("Ads").interstitialAd->personalised());
  EXPECT_EQ(world().log.Count(LogLevel::Error), 0);
}

TEST_F(ConsentSettingsTest, OutsideTheEeaAdsArePersonalisedWithoutAForm) {
  Open();
  Run(2);
  EXPECT_FALSE(Net().cardShowing());
  EXPECT_TRUE(ads::ConsentInformation::PersonalisedAdsAllowed(Net()));
}

}  // namespace
}  // namespace hh::test
