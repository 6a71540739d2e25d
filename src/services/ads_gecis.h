#pragma once
// The interstitial manager: holds at most one loaded interstitial, shows it on request and, when it
// cannot be shown, reports so and loads a fresh one for the next request.
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/full_screen_ad.h"
#include "platform/core/behaviour.h"

namespace hh {

class AdsGecis : public Behaviour {
  HH_CLASS(AdsGecis, Behaviour)

 public:
  AdsGecis() = default;
  AdsGecis(const AdsGecis& o) : Behaviour(o), id_Android(o.id_Android) {}

  std::shared_ptr<ads::InterstitialAd> interstitialAd;  // the loaded ad, or none
  std::string id_Android;                               // the interstitial ad unit id

  void Start() override;
  void OnDestroy() override;
  void LoadInterstitialAd();
  void Show();

 private:
  void OnLoaded(std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> error);
};

}  // namespace hh
