#include "services/odullu_reklam.h"

#include "platform/ads/mobile_ads.h"
#include "platform/core/world.h"
#include "services/service_settings.h"
#include "shell/canvas_control.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(odulluReklam) {
  b.readonly("rewardedAd", [](const odulluReklam& r) { return r.rewardedAd != nullptr; });
  b.field("id", &odulluReklam::id);
  b.field("odulsayı", &odulluReklam::odulsayı);
  b.method("LoadRewardedAd", &odulluReklam::LoadRewardedAd);
  b.method("ShowAd", &odulluReklam::ShowAd);
}

void odulluReklam::Start() {
  ads::MobileAds::Of(world()).Initialize({});
  LoadRewardedAd();
}

void odulluReklam::OnDestroy() {
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd.reset();
}

void odulluReklam::LoadRewardedAd() {
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  log().Info("Loading the rewarded ad.");
  ads::AdRequest request;
  request.AddKeyword(std::string(services::settings::kAdKeyword));
  Ref<odulluReklam> self(this);
  ads::RewardedAd::Load(ads::MobileAds::Of(world()), id, std::move(request),
                        [self](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error) {
                          if (odulluReklam* me = self.get()) me->OnLoaded(std::move(ad), std::move(error));
                        });
}

void odulluReklam::OnLoaded(std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error) {
  if (!ad || error) {
    log().Error("Rewarded ad failed to load an ad with error : " + (error ? error->ToString() : ""));
    return;
  }
  log().Info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd = std::move(ad);
}

namespace {

// In a mission the running truck is filled as well: every way out of the mission stores the truck's
// tank as the saved fuel, which would otherwise write the empty tank back over the reward.
void FillRunningTank(World& world) {
  CanvasControl* run = world.FindObjectOfType<CanvasControl>();
  FuelModule* tank = run ? run->fuelModule.get() : nullptr;
  if (!tank) return;
  tank->amount = prefkeys::kFullTankLitres;
  if (GameObject* over = run->GameOverPanel.get()) over->SetActive(false);
}

// An ad watched to the end pays even when the player left the scene meanwhile (the card outlives it).
void Pay(World& world, odulluReklam::RewaerdType ty, int money) {
  if (ty == odulluReklam::RewaerdType::Fuel) {
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, prefkeys::kFullTankLitres);
    FillRunningTank(world);
  } else if (ty == odulluReklam::RewaerdType::freeMoney) {
    prefkeys::Add(world.prefs(), prefkeys::kGameScore, money);
    world.log.Info("FREE MONEY");
  }
}

}  // namespace

// Without a showable ad the request is dropped without a word or a reload.
void odulluReklam::ShowAd(RewaerdType ty) {
  if (!rewardedAd || !rewardedAd->CanShowAd()) return;
  Ref<odulluReklam> self(this);
  World* w = &world();
  rewardedAd->Show([self, w, ty, money = odulsayı](ads::Reward) {
    Pay(*w, ty, money);
    if (odulluReklam* me = self.get()) me->LoadRewardedAd();
  });
}

}  // namespace hh
