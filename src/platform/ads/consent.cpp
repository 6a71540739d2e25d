/*
 * Works out whether the player must be asked for consent and records the answer. Update comes
 * first: until it has succeeded the status is Unknown, no form is available and ads are
 * non-personalised. A form then puts up a card whose buttons write the answer to the preference
 * store, where consentStatus and PersonalisedAdsAllowed read it back. Requests are answered
 * through the network's Deliver, so errors and results arrive by callback.
 */
#include "platform/ads/consent.h"

#include <algorithm>

#include "platform/ads/mobile_ads.h"
#include "platform/core/world.h"

namespace hh::ads {

namespace {

enum Answer { kNoAnswer = 0, kAgreed = 1, kDeclined = 2 };

// The debug geography counts only when it is not Disabled and this device's id is on the test
// list; otherwise the network settings decide.
bool DebugApplies(const MobileAds& network, const ConsentDebugSettings& debug) {
  const auto& ids = debug.testDeviceHashedIds;
  return debug.debugGeography != DebugGeography::Disabled &&
         std::find(ids.begin(), ids.end(), network.settings.deviceId) != ids.end();
}

}  // namespace

// The refreshed status lives with the network for the run; the player's answer in the store.
struct ConsentState {
  bool refreshed = false;
  bool inEea = false;
};

void ConsentInformation::Update(MobileAds& network, ConsentRequestParameters parameters,
                                std::function<void(std::optional<FormError>)> callback) {
  MobileAds* net = &network;
  network.Deliver(
      [net, parameters = std::move(parameters), callback = std::move(callback)] {
        if (!net->settings.consentUpdateError.empty()) {
          // A failed update leaves the earlier state alone, so a previous successful refresh still
          // counts.
          callback(FormError{2, net->settings.consentUpdateError});
          return;
        }
        ConsentState& state = net->world().Statics<ConsentState>();
        const ConsentDebugSettings& debug = parameters.consentDebugSettings;
        // For a listed device, NotEEA gives false even when settings.inEea is true.
        state.inEea =
            DebugApplies(*net, debug) ? debug.debugGeography == DebugGeography::EEA : net->settings.inEea;
        state.refreshed = true;
        callback(std::nullopt);
      },
      network.settings.loadSeconds);
}

bool ConsentInformation::IsConsentFormAvailable(const MobileAds& network) {
  return network.world().Statics<ConsentState>().refreshed && network.settings.consentFormAvailable;
}

ConsentStatus ConsentInformation::consentStatus(const MobileAds& network) {
  const ConsentState& state = network.world().Statics<ConsentState>();
  // The order matters: a stored answer is not consulted before a refresh, nor where consent is not
  // required.
  if (!state.refreshed) return ConsentStatus::Unknown;
  if (!state.inEea) return ConsentStatus::NotRequired;
  const int answer = network.world().prefs().GetInt(kConsentAnswerKey, kNoAnswer);
  // Obtained means answered, whether yes or no; PersonalisedAdsAllowed tells the two apart.
  return answer == kNoAnswer ? ConsentStatus::Required : ConsentStatus::Obtained;
}

bool ConsentInformation::PersonalisedAdsAllowed(const MobileAds& network) {
  switch (consentStatus(network)) {
    case ConsentStatus::NotRequired:
      return true;
    case ConsentStatus::Obtained:
      return network.world().prefs().GetInt(kConsentAnswerKey, kNoAnswer) == kAgreed;
    // Unknown and Required land here, so a missing answer counts as a refusal.
    default:
      return false;
  }
}

void ConsentForm::ShowPrivacyOptionsForm(MobileAds& network,
                                         std::function<void(std::optional<FormError>)> callback) {
  MobileAds* net = &network;
  network.Deliver(
      [net, callback = std::move(callback)] {
        if (!net->world().Statics<ConsentState>().refreshed) {
          if (callback) callback(FormError{7, "Consent information has not been refreshed."});
          return;
        }
        // The form must be owned by a shared_ptr because Show calls shared_from_this. Only the
        // refresh is checked, so a player who has already answered can be asked again.
        std::make_shared<ConsentForm>(*net)->Show(callback);
      },
      0);
}

void ConsentForm::Load(MobileAds& network, LoadCallback callback) {
  MobileAds* net = &network;
  network.Deliver(
      [net, callback = std::move(callback)] {
        // The configured error is tested first, so it is reported as code 4 even when no form is
        // available either.
        if (!net->settings.consentFormError.empty()) {
          callback(nullptr, FormError{4, net->settings.consentFormError});
          return;
        }
        if (!ConsentInformation::IsConsentFormAvailable(*net)) {
          callback(nullptr, FormError{5, "No consent form is available."});
          return;
        }
        callback(std::make_shared<ConsentForm>(*net), std::nullopt);
      },
      network.settings.loadSeconds);
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> callback) {
  // The button callbacks capture self, which keeps the form alive after the caller lets go of it.
  auto self = shared_from_this();
  auto answer = [self, callback](int value) {
    // Stored before the callback runs, so a callback that asks for the status sees the new answer.
    self->network_->world().prefs().SetInt(kConsentAnswerKey, value);
    if (callback) callback(std::nullopt);
  };
  CardSpec spec;
  spec.title = "YOUR PRIVACY";
  spec.body = "May we show ads chosen for you?\nYou can still play either way.";
  spec.buttons.push_back({"AGREE", [answer] { answer(kAgreed); }});
  // Going back from the form is the answer that allows nothing.
  spec.buttons.push_back({"DECLINE", [answer] { answer(kDeclined); }, true});
  // A refused card stores nothing and reports error 6, leaving any earlier answer in force.
  if (!network_->ShowCard(std::move(spec)) && callback) callback(FormError{6, "Another form is showing."});
}

}  // namespace hh::ads
