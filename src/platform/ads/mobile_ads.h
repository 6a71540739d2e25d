#pragma once
// The stand-in advertising network: answers loads after a latency, shows full-screen ads and the consent
// form as an overlay card over the active scene, and delivers every callback on the frame loop (after
// the per-frame calls). A showing card and the banners outlive a scene change: the next scene gets them
// rebuilt.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ads_settings.h"
#include "platform/ads/overlay_card.h"
#include "platform/core/world_system.h"

namespace hh {
class World;
}

namespace hh::ads {

struct BannerState;

class MobileAds : public WorldSystem {
 public:
  explicit MobileAds(World& world);
  // The world's ad network, added on first use. Call it first outside a system hook (a behaviour's
  // creation or first run), since adding a system while the world walks its systems is not safe.
  static MobileAds& Of(World& world);

  AdNetworkSettings settings;

  // Completion arrives on the next update.
  void Initialize(std::function<void()> onInitialized);
  bool initialized() const { return initialized_; }

  // Runs the callback after `seconds` of unscaled time, from the frame loop.
  void Deliver(std::function<void()> callback, float seconds);
  size_t pendingCallbacks() const { return pending_.size(); }
  int loadsRequested() const { return loads_; }
  void CountLoad() { ++loads_; }

  // Full-screen content: one card at a time. False when another card is up.
  bool ShowCard(CardSpec spec);
  bool cardShowing() const { return card_.has_value(); }
  const CardSpec* card() const { return card_ ? &*card_ : nullptr; }
  // Presses a card button, as the player would (index into its buttons).
  void PressCardButton(size_t index);

  World& world() const { return world_; }

  // Banners, kept by the network across scene changes (see BannerView).
  void AddBanner(std::shared_ptr<BannerState> banner);
  // Its view went away: kept on screen while it shows, else dropped.
  void ReleaseBanner(const std::shared_ptr<BannerState>& banner);
  void DestroyBanner(const std::shared_ptr<BannerState>& banner);
  // A banner loaded: a let-go banner at its place makes way, and it shows.
  void BannerLoaded(BannerState& banner);
  size_t bannerCount() const { return banners_.size(); }

  void OnAfterUpdate(World& world) override;
  void OnSceneUnloading(World& world) override;
  void OnSceneLoaded(World& world) override;

 private:
  struct Pending {
    double due;
    std::function<void()> callback;
  };

  void RunDueCallbacks();
  void AdvanceCard(float dt);
  void CloseCard(size_t button);

  World& world_;
  bool initialized_ = false;
  int loads_ = 0;
  double clock_ = 0;
  std::vector<Pending> pending_;
  std::vector<Pending> due_;
  std::optional<CardSpec> card_;
  OverlayCard overlay_;
  std::vector<std::shared_ptr<BannerState>> banners_;
};

}  // namespace hh::ads
