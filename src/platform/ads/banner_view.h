#pragma once
// A banner view of the stand-in network: a strip at one of the screen's seven places, drawn from its
// first successful load while shown. The strip belongs to the scene it was made in.
#include <functional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/core/ref.h"

namespace hh {
class GameObject;
}

namespace hh::ads {

class MobileAds;

class BannerView {
 public:
  BannerView(MobileAds& network, std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(AdRequest request);
  void Show();
  void Hide();
  void Destroy();

  bool loaded() const { return loaded_; }
  bool personalised() const { return personalised_; }
  bool visible() const;  // loaded, shown and not destroyed
  AdPosition position() const { return position_; }

  std::function<void()> OnBannerAdLoaded;
  std::function<void(AdError)> OnBannerAdLoadFailed;

 private:
  void Place();
  void Apply();

  MobileAds* network_;  // the world's system, alive as long as the world
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool personalised_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Ref<GameObject> strip_;
};

}  // namespace hh::ads
