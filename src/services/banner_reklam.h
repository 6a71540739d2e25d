#pragma once
// The banner manager: creates one banner view when its object is first switched on, and shows or hides
// it. A requested banner counts as showing, loaded or not.
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/core/behaviour.h"

namespace hh {

class BannerReklam : public Behaviour {
  HH_CLASS(BannerReklam, Behaviour)

 public:
  BannerReklam() = default;
  BannerReklam(const BannerReklam& o) : Behaviour(o), idAndroid(o.idAndroid), adPos(o.adPos) {}

  std::unique_ptr<ads::BannerView> banner;  // created at the first run
  std::string idAndroid;                    // the banner ad unit id
  ads::AdPosition adPos = ads::AdPosition::Bottom;
  bool isShowed = false;  // true while the game counts the banner as visible

  void Start() override;
  void OnDestroy() override;
  void RequestBanner();
  void showBanner();
  void hideBanner();
};

}  // namespace hh
