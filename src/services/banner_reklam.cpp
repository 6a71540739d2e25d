/*
 * Owns one banner view and records in isShowed whether it counts as visible, which AdsManager
 * reads before it shows or hides anything. Start requests the view; showBanner and hideBanner then
 * change view and flag together, or the flag alone while there is no view.
 */
#include "services/banner_reklam.h"

#include "platform/ads/mobile_ads.h"
#include "platform/core/world.h"

namespace hh {

HH_BIND(BannerReklam) {
  b.readonly("banner", [](const BannerReklam& r) { return r.banner != nullptr; });
  b.field("idAndroid", &BannerReklam::idAndroid);
  b.enumeration("adPos", &BannerReklam::adPos,
                {{"Top", ads::AdPosition::Top},
                 {"Bottom", ads::AdPosition::Bottom},
                 {"TopLeft", ads::AdPosition::TopLeft},
                 {"TopRight", ads::AdPosition::TopRight},
                 {"BottomLeft", ads::AdPosition::BottomLeft},
                 {"BottomRight", ads::AdPosition::BottomRight},
                 {"Center", ads::AdPosition::Center}});
  b.field("isShowed", &BannerReklam::isShowed);
  b.method("RequestBanner", &BannerReklam::RequestBanner);
  b.method("showBanner", &BannerReklam::showBanner);
  b.method("hideBanner", &BannerReklam::hideBanner);
}

void BannerReklam::Start() {
  isShowed = false;
  RequestBanner();
}

// Letting the view go leaves the banner up across the scene change, until the next scene's banner has
// loaded at its place.
void BannerReklam::OnDestroy() {
  banner.reset();
}

void BannerReklam::RequestBanner() {
  // On a repeated call the new view is built before the old one is released, because make_unique
  // runs ahead of the assignment.
  banner =
      std::make_unique<ads::BannerView>(ads::MobileAds::Of(world()), idAndroid, ads::AdSize::Banner(), adPos);
  banner->LoadAd(ads::AdRequest{});
  // AdsManager::HideBanner passes over a banner whose flag is false, so setting it now lets a hide
  // reach a view that is still loading.
  isShowed = true;
}

void BannerReklam::showBanner() {
  if (banner) banner->Show();
  isShowed = true;
}

void BannerReklam::hideBanner() {
  if (banner) banner->Hide();
  isShowed = false;
}

}  // namespace hh
