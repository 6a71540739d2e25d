#pragma once
// The stand-in consent component: consent information refreshed for this device, and a form the player
// answers on a card. The answer is kept in the preference store, so a later run does not ask again.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hh::ads {

class MobileAds;

// Numbered as the consent SDK numbers them; 2 means consent is required.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings consentDebugSettings;
};

struct FormError {
  int errorCode = 0;
  std::string message;
  std::string ToString() const { return "FormError " + std::to_string(errorCode) + ": " + message; }
};

class ConsentInformation {
 public:
  // Decides where the device counts as being and whether it must be asked; answers on the frame loop.
  static void Update(MobileAds& network, ConsentRequestParameters parameters,
                     std::function<void(std::optional<FormError>)> callback);
  static bool IsConsentFormAvailable(const MobileAds& network);
  static ConsentStatus consentStatus(const MobileAds& network);
  // Ads may be chosen for the player: consent is not required where the device is, or the player
  // agreed. Until then every ad is a non-personalised one.
  static bool PersonalisedAdsAllowed(const MobileAds& network);
};

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;
  explicit ConsentForm(MobileAds& network) : network_(&network) {}

  static void Load(MobileAds& network, LoadCallback callback);
  // The re-entry point consent SDKs require: the form again, whatever the status, so the player can
  // change the answer. Needs refreshed consent information; the callback runs once answered.
  static void ShowPrivacyOptionsForm(MobileAds& network,
                                     std::function<void(std::optional<FormError>)> callback);
  // Puts the form up; the callback runs once the player has answered.
  void Show(std::function<void(std::optional<FormError>)> callback);

 private:
  MobileAds* network_;  // the world's system, alive as long as the world
};

}  // namespace hh::ads
