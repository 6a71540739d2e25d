#pragma once
// A banner view of the stand-in network: a strip at one of the screen's seven places, drawn from its
// first successful load while shown. Like an SDK's banner it is the network's, not a scene's: the
// strip stays on screen across scene changes (built again in each new scene). A view let go without
// Destroy, because its owner's scene ended, stays up until another banner has loaded at its place, so
// the banner does not blink out between scenes and banners do not pile up.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/core/ref.h"

namespace hh {
class GameObject;
class World;
}  // namespace hh

namespace hh::ads {

class MobileAds;

// What the network keeps of a banner, alive as long as the banner is on its list.
struct BannerState {
  std::string adUnitId;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  bool loaded = false;
  bool hidden = false;
  bool destroyed = false;
  bool released = false;  // its view is gone; the network keeps it up until replaced
  bool personalised = false;
  Ref<GameObject> strip;

  bool visible() const { return loaded && !hidden && !destroyed; }
  // Builds the strip in the active scene when it should show and has none; shows or hides it.
  void Apply(World& world);
  void Tear(World& world);
};

class BannerView {
 public:
  BannerView(MobileAds& network, std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();  // lets the banner go: see above
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(AdRequest request);
  void Show();
  void Hide();
  void Destroy();

  bool loaded() const { return state_->loaded; }
  bool visible() const { return state_->visible(); }
  bool personalised() const { return state_->personalised; }
  AdPosition position() const { return state_->position; }

  std::function<void()> OnBannerAdLoaded;
  std::function<void(AdError)> OnBannerAdLoadFailed;

 private:
  MobileAds* network_;  // the world's system, alive as long as the world
  std::shared_ptr<BannerState> state_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hh::ads
