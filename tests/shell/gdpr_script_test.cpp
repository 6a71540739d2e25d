/*
 * Drives GDPRScript through its consent flow against the ad network simulated inside a World. A
 * test first adjusts the network's settings, then calls Start, which adds the script and ticks
 * long enough for the flow to finish. Results are read from the card on screen, the script's
 * loaded form, the consent status and the log. Settings must be in place before Start, because the
 * flow begins with the script.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/mobile_ads.h"
#include "platform/core/world.h"
#include "services/gdpr_script.h"
#include "services/service_settings.h"

namespace hh::test {
namespace {

struct ConsentTest : ::testing::Test {
  static constexpr double kFrame = 1.0 / 60;
  World world{WorldOptions{.prefsPath = "", .seed = 1, .echoLog = false, .captureLog = true}};
  // Refers into world, so it must stay declared after it: members are initialised in declaration
  // order.
  ads::MobileAds& net = ads::MobileAds::Of(world);
  GDPRScript* script = nullptr;

  // Each test starts as the consent test device; those about ordinary devices overwrite the id
  // before Start.
  ConsentTest() { net.settings.deviceId = std::string(services::settings::kConsentTestDevice); }

  void Start() {
    script = &world.CreateObject("GDPR").AddComponent<GDPRScript>();
    Run(2);
  }
  // Adding 0.5 rounds to the nearest frame count, so a quotient just under 120 does not lose a
  // frame.
  void Run(double seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) world.Tick(kFrame);
  }
};

// The flow names this device with debug geography EEA, so the form is asked for wherever it is.
TEST_F(ConsentTest, RequiredConsentShowsTheFormAndAnAnswerLoadsAFreshOne) {
  net.settings.inEea = false;
  Start();
  ASSERT_TRUE(net.cardShowing());
  EXPECT_EQ(net.card()->title, "YOUR PRIVACY");
  // Holding the first form keeps it alive, so the later form cannot reuse its address and the
  // comparison is reliable.
  const std::shared_ptr<ads::ConsentForm> first = script->_consentForm;
  net.PressCardButton(0);
  Run(1);
  EXPECT_FALSE(net.cardShowing());
  EXPECT_EQ(ads::ConsentInformation::consentStatus(net), ads::ConsentStatus::Obtained);
  ASSERT_TRUE(script->_consentForm);
  EXPECT_NE(script->_consentForm, first);
  EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

// A form is still loaded here; it just is not shown, since consent is not required.
TEST_F(ConsentTest, OtherDevicesOutsideTheEeaAreNotAsked) {
  net.settings.deviceId = "someone-else";
  net.settings.inEea = false;
  Start();
  EXPECT_TRUE(script->_consentForm);
  EXPECT_FALSE(net.cardShowing());
  EXPECT_EQ(ads::ConsentInformation::consentStatus(net), ads::ConsentStatus::NotRequired);
}

TEST_F(ConsentTest, OtherDevicesInTheEeaAreAsked) {
  net.settings.deviceId = "someone-else";
  net.settings.inEea = true;
  Start();
  EXPECT_TRUE(net.cardShowing());
}

// The second script runs in the same world, where the first answer is already recorded. Button 1
// counts as an answer just as button 0 does.
TEST_F(ConsentTest, AnsweredConsentIsNotAskedAgain) {
  Start();
  net.PressCardButton(1);
  world.Tick(kFrame);
  GameObject& again = world.CreateObject("GDPR2");
  again.AddComponent<GDPRScript>();
  Run(2);
  EXPECT_FALSE(net.cardShowing());
}

TEST_F(ConsentTest, RefreshErrorIsLoggedAndStopsTheFlow) {
  net.settings.consentUpdateError = "offline";
  Start();
  EXPECT_TRUE(world.log.Contains(LogLevel::Error, "FormError 2: offline"));
  EXPECT_FALSE(script->_consentForm);
  EXPECT_FALSE(net.cardShowing());
}

// A missing form is a normal outcome and must not be logged as an error, unlike a form that fails
// to load.
TEST_F(ConsentTest, NoFormAvailableLoadsNone) {
  net.settings.consentFormAvailable = false;
  Start();
  EXPECT_FALSE(script->_consentForm);
  EXPECT_FALSE(net.cardShowing());
  EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

TEST_F(ConsentTest, FormLoadErrorIsLogged) {
  net.settings.consentFormError = "form broken";
  Start();
  EXPECT_TRUE(world.log.Contains(LogLevel::Error, "FormError 4: form broken"));
  EXPECT_FALSE(net.cardShowing());
}

}  // namespace
}  // namespace hh::test
