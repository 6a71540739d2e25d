#pragma once
// The advertising facade the scenes' controls drive: counts interstitial requests (every ninth, or every
// fourth for passenger requests, shows one), switches the banner on a while after the scene starts, and
// routes rewarded requests.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "services/ads_gecis.h"
#include "services/banner_reklam.h"
#include "services/odullu_reklam.h"

namespace hh {

class AdsManager : public Behaviour {
  HH_CLASS(AdsManager, Behaviour)

 public:
  static constexpr float kBannerCallDelay = 3;  // seconds before cagır runs
  static constexpr int kInterstitialEvery = 9;
  static constexpr int kPassengerEvery = 4;

  AdsManager() = default;
  AdsManager(const AdsManager& o)
      : Behaviour(o),
        adsGecis(o.adsGecis),
        odulluReklam(o.odulluReklam),
        bannerReklam(o.bannerReklam),
        time(o.time) {}

  Ref<::hh::AdsGecis> adsGecis;          // required
  Ref<::hh::odulluReklam> odulluReklam;  // required
  Ref<::hh::BannerReklam> bannerReklam;  // optional: banner steps are skipped without it
  float time = 5;                        // extra wait before the banner object is switched on
  int adscount = 0;
  int passengercount = 0;

  void Awake() override;
  void Start() override;

  void ShowInterstitial();
  void showPassengerAd();
  void DirectGecisShow();
  void ShowRewardedVideo();
  void ShowRewardedVideoFUEL();
  void ShowBanner();
  void HideBanner();
  void cagır();
  void OpenBannerObject();

 private:
  void CountedRequest(int& count, int every);
  void ShowReward(::hh::odulluReklam::RewaerdType ty);
  Routine BannerRoutine();
};

}  // namespace hh
