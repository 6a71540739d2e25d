/*
 * Keeps one interstitial in hand and puts it up when asked. Start sends the first load, the answer
 * arrives later in OnLoaded, and Show works with whatever is held at that moment. A Show that
 * finds no usable ad starts a load for a later call, so that request puts nothing on screen.
 */
#include "services/ads_gecis.h"

#include "platform/ads/mobile_ads.h"
#include "platform/core/world.h"
#include "services/service_settings.h"

namespace hh {

HH_BIND(AdsGecis) {
  b.readonly("interstitialAd", [](const AdsGecis& a) { return a.interstitialAd != nullptr; });
  b.field("id_Android", &AdsGecis::id_Android);
  b.method("LoadInterstitialAd", &AdsGecis::LoadInterstitialAd);
  b.method("Show", &AdsGecis::Show);
}

// The load does not wait for the network's start-up to finish.
void AdsGecis::Start() {
  ads::MobileAds::Of(world()).Initialize({});
  LoadInterstitialAd();
}

void AdsGecis::OnDestroy() {
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd.reset();
}

void AdsGecis::LoadInterstitialAd() {
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  log().Info("Loading the interstitial ad.");
  ads::AdRequest request;
  request.AddKeyword(std::string(services::settings::kAdKeyword));
  // The answer can arrive after this component is gone, so the callback holds a Ref and drops the
  // answer when get() gives null.
  Ref<AdsGecis> self(this);
  ads::InterstitialAd::Load(
      ads::MobileAds::Of(world()), id_Android, std::move(request),
      [self](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> error) {
        if (AdsGecis* me = self.get()) me->OnLoaded(std::move(ad), std::move(error));
      });
}

void AdsGecis::OnLoaded(std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> error) {
  // An ad that comes with an error counts as failed too. A failure leaves interstitialAd as it
  // was, and the next load waits for a Show that finds nothing to show.
  if (!ad || error) {
    log().Error("interstitial ad failed to load an ad with error : " + (error ? error->ToString() : ""));
    return;
  }
  log().Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
  // Two loads in flight answer twice: keep one ad only, the newest.
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = std::move(ad);
}

void AdsGecis::Show() {
  if (interstitialAd && interstitialAd->CanShowAd()) {
    log().Info("Showing interstitial ad.");
    interstitialAd->Show();
    return;
  }
  log().Error("Interstitial ad is not ready yet.");
  LoadInterstitialAd();
}

}  // namespace hh
