#pragma once
// Interstitial and rewarded ads of the stand-in network. Load() answers through the network after its
// latency with an ad or an error; a loaded ad can be shown once, as a card over the screen. An ad whose
// owner has gone may still be answered: owners capture what they need by Ref.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"

namespace hh::ads {

class MobileAds;
struct CardSpec;

// Life of one ad: loaded -> shown (no longer showable) -> destroyed.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  // `personalised`: chosen for the player, which only their consent allows.
  FullScreenAd(MobileAds& network, std::string adUnitId, AdRequest request, bool personalised);
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  bool CanShowAd() const { return !shown_ && !destroyed_; }
  std::string GetResponseInfo() const;
  void Destroy() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }
  const std::string& adUnitId() const { return adUnitId_; }
  bool personalised() const { return personalised_; }

  // Events of the full-screen content, as the SDK raises them.
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(AdError)> OnAdFullScreenContentFailed;

 protected:
  // Puts the card up; false (and the failed event) when it cannot be shown.
  bool Present(CardSpec spec);
  void Closed();
  MobileAds& network() const { return *network_; }
  // "Personalised" or "Non-personalised", as the card says.
  std::string Kind() const;

 private:
  MobileAds* network_;  // the world's system, alive as long as the world
  std::string adUnitId_;
  AdRequest request_;
  bool personalised_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  using FullScreenAd::FullScreenAd;

  static void Load(MobileAds& network, std::string adUnitId, AdRequest request, LoadCallback callback);
  // Up for the network's interstitial time; a press anywhere closes it sooner.
  void Show();
};

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
  using FullScreenAd::FullScreenAd;

  static void Load(MobileAds& network, std::string adUnitId, AdRequest request, LoadCallback callback);
  // The reward callback runs when the ad was watched to the end; skipping it pays nothing.
  void Show(std::function<void(Reward)> onUserEarnedReward);
};

}  // namespace hh::ads
