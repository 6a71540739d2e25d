/*
 * Loads interstitial and rewarded ads and shows them as timed cards. Both Load methods go through
 * one template that delivers an ad or an error after the latency. Each Show fills in a card and
 * hands it to Present, which lets an ad go up once and raises the opened or failed event. The
 * card's button and timer callbacks later lead to Closed, with the reward paid first when a
 * rewarded ad runs out its time.
 */
#include "platform/ads/full_screen_ad.h"

#include "platform/ads/consent.h"
#include "platform/ads/mobile_ads.h"

namespace hh::ads {

namespace {

std::string Keywords(const AdRequest& request) {
  std::string out;
  // The comma goes in only once something has been written, so "a" and "b" give "a,b".
  for (const std::string& k : request.keywords) out += (out.empty() ? "" : ",") + k;
  return out;
}

// Answers a load after the network's latency: the ad, or the configured error. Consent is read when the
// ad is served, as a real network reads the request's consent signal.
template <class Ad>
void Answer(MobileAds& network, std::string adUnitId, AdRequest request,
            std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> callback) {
  // Counted at the request, so loads that fail are included.
  network.CountLoad();
  MobileAds* net = &network;
  network.Deliver(
      [net, id = std::move(adUnitId), request = std::move(request), callback = std::move(callback)] {
        if (net->settings.failLoads || id.empty()) {
          // A missing id takes precedence over the configured message; both use code 3.
          const std::string why = id.empty() ? "Missing ad unit id." : net->settings.failMessage;
          callback(nullptr, AdError{3, why});
          return;
        }
        // The consent result is fixed in the ad here, so a later change of answer affects only ads
        // served after it.
        callback(std::make_shared<Ad>(*net, id, request, ConsentInformation::PersonalisedAdsAllowed(*net)),
                 std::nullopt);
      },
      network.settings.loadSeconds);
}

}  // namespace

FullScreenAd::FullScreenAd(MobileAds& network, std::string adUnitId, AdRequest request, bool personalised)
    : network_(&network),
      adUnitId_(std::move(adUnitId)),
      request_(std::move(request)),
      personalised_(personalised) {}

std::string FullScreenAd::GetResponseInfo() const {
  return "{ adapter: \"stand-in\", adUnit: \"" + adUnitId_ + "\", keywords: \"" + Keywords(request_) +
         "\", personalised: " + (personalised_ ? "true" : "false") + " }";
}

std::string FullScreenAd::Kind() const {
  return personalised_ ? "Personalised" : "Non-personalised";
}

bool FullScreenAd::Present(CardSpec spec) {
  // CanShowAd is tested first, so a used or destroyed ad never reaches ShowCard.
  if (!CanShowAd() || !network_->ShowCard(std::move(spec))) {
    if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(AdError{1, "The ad cannot be shown now."});
    return false;
  }
  // Set only after the card was accepted, so a refused ad can be tried again. It precedes the
  // opened event, so a handler that calls Show again gets the failed event.
  shown_ = true;
  if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
  return true;
}

void FullScreenAd::Closed() {
  if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
}

void InterstitialAd::Load(MobileAds& network, std::string adUnitId, AdRequest request,
                          LoadCallback callback) {
  Answer<InterstitialAd>(network, std::move(adUnitId), std::move(request), std::move(callback));
}

void RewardedAd::Load(MobileAds& network, std::string adUnitId, AdRequest request, LoadCallback callback) {
  Answer<RewardedAd>(network, std::move(adUnitId), std::move(request), std::move(callback));
}

// The card's callbacks hold the ad alive until the card is gone.
void InterstitialAd::Show() {
  // shared_from_this needs the ad to be owned by a shared_ptr, as those from Load are. It returns
  // the base type, hence the cast.
  auto self = std::static_pointer_cast<InterstitialAd>(shared_from_this());
  CardSpec spec;
  spec.title = "TEST AD";
  spec.body = Kind() + " interstitial test ad\n" + adUnitId();
  spec.seconds = network().settings.interstitialSeconds;
  spec.countdown = "Closes in";
  spec.tapAnywhere = true;
  spec.buttons.push_back({"CLOSE", [self] { self->Closed(); }, true});
  // Running out of time and pressing CLOSE end the same way, in the closed event.
  spec.onTimeUp = [self] { self->Closed(); };
  Present(std::move(spec));
}

void RewardedAd::Show(std::function<void(Reward)> onUserEarnedReward) {
  auto self = std::static_pointer_cast<RewardedAd>(shared_from_this());
  CardSpec spec;
  spec.title = "REWARDED TEST AD";
  spec.body = "Watch to the end for the reward\n" + Kind() + " test ad, " + adUnitId();
  spec.seconds = network().settings.rewardedSeconds;
  spec.countdown = "Reward in";
  // Skipping goes straight to Closed, so the reward callback does not run. Unlike the
  // interstitial, this card does not set tapAnywhere.
  spec.buttons.push_back({"SKIP", [self] { self->Closed(); }, true});
  spec.onTimeUp = [self, earned = std::move(onUserEarnedReward)] {
    // The reward, by default 1 of type "coins", is paid before the closed event, so a closed
    // handler can rely on it having been given. An empty callback is allowed.
    if (earned) earned(Reward{});
    self->Closed();
  };
  Present(std::move(spec));
}

}  // namespace hh::ads
