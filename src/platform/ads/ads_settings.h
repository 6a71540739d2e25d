#pragma once
// How the stand-in ad network behaves. Tests and the desktop build tune it; nothing here reaches a
// network.
#include <string>
#include <string_view>

namespace hh::ads {

struct AdNetworkSettings {
  bool failLoads = false;                // every load answers with an error (no fill)
  std::string failMessage = "No fill.";  // the error's text then
  float loadSeconds = 0.5f;              // latency of a load answer, unscaled seconds
  float interstitialSeconds = 3;         // an interstitial closes itself after this long
  float rewardedSeconds = 5;             // watching a rewarded ad to the end takes this long
  // Consent. Both are run settings: --ads-region and the scenario player's set reach them.
  std::string deviceId = "HH-DESKTOP";  // this device, as test-device lists name it
  bool inEea = false;                   // where the device is, unless debug settings say otherwise
  bool consentFormAvailable = true;
  std::string consentUpdateError;  // not empty: refreshing consent information fails so
  std::string consentFormError;    // not empty: loading the consent form fails so
};

// Region names as --ads-region and the settings behaviour spell them.
inline constexpr std::string_view kRegionEea = "eea";
inline constexpr std::string_view kRegionOther = "other";

// The stand-in keeps the player's consent answer in the preference store under its own key.
inline constexpr std::string_view kConsentAnswerKey = "ads.consentAnswer";  // int: 1 agreed, 2 declined

}  // namespace hh::ads
