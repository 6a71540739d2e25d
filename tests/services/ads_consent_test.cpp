/*
 * Drives the consent flow of the ad network: a refresh decides whether consent is required, a form
 * is loaded and shown, and the player's answer lands in the world's prefs. Update and Load answer
 * through callbacks while the world ticks, so the tests run 0.6 s before they look at a result.
 * The geography cases cover the decision alone; the flow tests build on Refresh, then LoadForm,
 * then Show.
 */
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/consent.h"
#include "services/ads_fixture.h"

namespace hh::ads::test {
namespace {

struct GeographyCase {
  const char* name;
  bool inEea;
  DebugGeography debug;
  bool listsThisDevice;
  ConsentStatus expected;
};

// AdsTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ConsentGeography : public AdsTest, public ::testing::WithParamInterface<GeographyCase> {};

TEST_P(ConsentGeography, DecidesWhetherConsentIsRequired) {
  const GeographyCase& c = GetParam();
  net.settings.inEea = c.inEea;
  ConsentRequestParameters p;
  p.consentDebugSettings.debugGeography = c.debug;
  // The debug geography counts only for a listed device. With "other" in the list, the EEA
  // override is ignored and the real region decides.
  p.consentDebugSettings.testDeviceHashedIds.push_back(c.listsThisDevice ? net.settings.deviceId : "other");
  EXPECT_EQ(ConsentInformation::consentStatus(net), ConsentStatus::Unknown);
  int answers = 0;
  ConsentInformation::Update(net, p, [&](std::optional<FormError> e) {
    EXPECT_FALSE(e);
    ++answers;
  });
  Run(0.6);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(ConsentInformation::consentStatus(net), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, ConsentGeography,
    ::testing::Values(
        GeographyCase{"OutsideNoDebug", false, DebugGeography::Disabled, true, ConsentStatus::NotRequired},
        GeographyCase{"InsideNoDebug", true, DebugGeography::Disabled, true, ConsentStatus::Required},
        GeographyCase{"DebugEeaForThisDevice", false, DebugGeography::EEA, true, ConsentStatus::Required},
        GeographyCase{"DebugEeaForAnotherDevice", false, DebugGeography::EEA, false,
                      ConsentStatus::NotRequired},
        GeographyCase{"DebugNotEea", true, DebugGeography::NotEEA, true, ConsentStatus::NotRequired}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConsentFlowTest : AdsTest {
  void Refresh() {
    // Set before Update, because the region is what makes consent required.
    net.settings.inEea = true;
    ConsentInformation::Update(net, {}, [](std::optional<FormError>) {});
    Run(0.6);
  }
  std::shared_ptr<ConsentForm> LoadForm(std::optional<FormError>* error = nullptr) {
    std::shared_ptr<ConsentForm> form;
    // The callback writes to locals by reference, so the world has to run here, before the
    // function returns. A failed load leaves form null.
    ConsentForm::Load(net, [&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
      form = f;
      if (error) *error = e;
    });
    Run(0.6);
    return form;
  }
};

TEST_F(ConsentFlowTest, AnsweringTheFormIsRemembered) {
  Refresh();
  ASSERT_TRUE(ConsentInformation::IsConsentFormAvailable(net));
  std::shared_ptr<ConsentForm> form = LoadForm();
  ASSERT_TRUE(form);
  int done = 0;
  form->Show([&](std::optional<FormError> e) {
    EXPECT_FALSE(e);
    ++done;
  });
  Frames(1);
  ASSERT_TRUE(OverlayShown());
  EXPECT_EQ(done, 0);
  Run(30);  // the form waits for the player
  EXPECT_EQ(done, 0);
  Tap("AdOverlay/Shade/Card/Button1");  // DECLINE
  EXPECT_EQ(done, 1);
  // Declining is stored as 2 and still ends in Obtained: the status says that the question was
  // answered, not that the answer was yes.
  EXPECT_EQ(world.prefs().GetInt(kConsentAnswerKey, 0), 2);
  EXPECT_EQ(ConsentInformation::consentStatus(net), ConsentStatus::Obtained);
}

TEST_F(ConsentFlowTest, RefreshErrorIsReported) {
  net.settings.consentUpdateError = "Network down.";
  std::optional<FormError> got;
  ConsentInformation::Update(net, {}, [&](std::optional<FormError> e) { got = e; });
  Run(0.6);
  ASSERT_TRUE(got);
  // Looks for the message inside the text, so the error may carry other details around it.
  EXPECT_NE(got->ToString().find("Network down."), std::string::npos);
  EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable(net));
}

TEST_F(ConsentFlowTest, FormLoadFailsWhenNoneIsAvailable) {
  // Consent is still required here, but there is no form to load, so LoadForm must give null
  // together with an error.
  net.settings.consentFormAvailable = false;
  Refresh();
  std::optional<FormError> error;
  EXPECT_FALSE(LoadForm(&error));
  EXPECT_TRUE(error);
}

}  // namespace
}  // namespace hh::ads::test
