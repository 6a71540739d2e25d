/*
 * Decides when ads appear and leaves the showing to the three managers it refers to. The counted
 * requests go through CountedRequest, each with its own counter and interval, and the rewarded
 * ones through ShowReward. The banner's isShowed flag is the shared state: hiding clears it, and
 * later requests read it to choose what to do. Each reference is looked up and checked at the time
 * of use, so a missing manager turns its step into nothing.
 */
#include "services/ads_manager.h"

#include "platform/core/world.h"

namespace hh {

HH_BIND(AdsManager) {
  b.field("adsGecis", &AdsManager::adsGecis);
  b.field("odulluReklam", &AdsManager::odulluReklam);
  b.field("bannerReklam", &AdsManager::bannerReklam);
  b.field("time", &AdsManager::time);
  b.field("adscount", &AdsManager::adscount);
  b.field("passengercount", &AdsManager::passengercount);
  b.method("ShowInterstitial", &AdsManager::ShowInterstitial);
  b.method("showPassengerAd", &AdsManager::showPassengerAd);
  b.method("DirectGecisShow", &AdsManager::DirectGecisShow);
  b.method("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
  b.method("ShowRewardedVideoFUEL", &AdsManager::ShowRewardedVideoFUEL);
  b.method("ShowBanner", &AdsManager::ShowBanner);
  b.method("HideBanner", &AdsManager::HideBanner);
  b.method("cagır", &AdsManager::cagır);
  b.method("OpenBannerObject", &AdsManager::OpenBannerObject);
}

void AdsManager::Awake() {
  adscount = 0;
}

void AdsManager::Start() {
  passengercount = 0;
  if (!adsGecis || !odulluReklam) log().Error("AdsManager: the interstitial or rewarded manager is not set");
  // The two waits add up: cagır runs after 3 seconds and BannerRoutine then waits time, so with
  // the default of 5 the banner object comes on about 8 seconds after Start.
  Invoke("cagır", kBannerCallDelay);
}

// Request 1, 1 + every, 1 + 2 * every, ... shows the interstitial; the others bring a hidden banner back.
void AdsManager::CountedRequest(int& count, int every) {
  BannerReklam* banner = bannerReklam.get();
  // The count is tested before it goes up, so the first request after a reset shows an ad. With
  // every at 4, the counts 0 and 4 (requests 1 and 5) reach the interstitial, and 1, 2 and 3 only
  // look after the banner.
  if (count % every == 0) {
    if (banner && banner->isShowed) banner->showBanner();
    if (AdsGecis* gecis = adsGecis.get()) gecis->Show();
  } else if (banner && !banner->isShowed) {
    banner->showBanner();
  }
  count += 1;
}

void AdsManager::ShowInterstitial() {
  CountedRequest(adscount, kInterstitialEvery);
}

void AdsManager::showPassengerAd() {
  CountedRequest(passengercount, kPassengerEvery);
}

void AdsManager::DirectGecisShow() {
  // Clears isShowed, so the banner stays down until a counted request takes the other branch of
  // CountedRequest.
  HideBanner();
  if (AdsGecis* gecis = adsGecis.get()) gecis->Show();
}

void AdsManager::ShowReward(::hh::odulluReklam::RewaerdType ty) {
  // ShowAd gives no result back, so the banner is hidden whether or not an ad came up.
  if (::hh::odulluReklam* rewarded = odulluReklam.get()) rewarded->ShowAd(ty);
  HideBanner();
}

void AdsManager::ShowRewardedVideo() {
  ShowReward(::hh::odulluReklam::RewaerdType::freeMoney);
}

void AdsManager::ShowRewardedVideoFUEL() {
  ShowReward(::hh::odulluReklam::RewaerdType::Fuel);
}

// A hidden banner stays hidden: only the counted requests bring it back.
void AdsManager::ShowBanner() {
  if (BannerReklam* banner = bannerReklam.get(); banner && banner->isShowed) banner->showBanner();
}

void AdsManager::HideBanner() {
  if (BannerReklam* banner = bannerReklam.get(); banner && banner->isShowed) banner->hideBanner();
}

void AdsManager::cagır() {
  OpenBannerObject();
}

void AdsManager::OpenBannerObject() {
  StartCoroutine(BannerRoutine());
}

Routine AdsManager::BannerRoutine() {
  co_await WaitForSeconds{time};
  // Looked up after the wait, so a banner destroyed meanwhile is skipped. Once the object is
  // active, BannerReklam::Start requests the view.
  if (BannerReklam* banner = bannerReklam.get()) banner->gameObject().SetActive(true);
}

}  // namespace hh
