/*
 * Opens a network's page and pays its bonus once, through a delayed call that keeps the record in
 * the saved preferences.
 */
#include "services/get_social_free.h"

#include "platform/core/world.h"
#include "services/service_settings.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(GetSocialFree) {
  b.field("url", &GetSocialFree::url);
  b.field("sayı", &GetSocialFree::sayı);
  b.method("Openurl", &GetSocialFree::Openurl);
  b.method("cagır", &GetSocialFree::cagır);
}

GetSocialFree::GetSocialFree()
    : url(services::settings::kSocialPages.begin(), services::settings::kSocialPages.end()) {}

// Another number opens nothing, but the check still runs for the network opened last.
void GetSocialFree::Openurl(int num) {
  if (num >= 0 && num < kNetworks) {
    // The list can be shorter than kNetworks, so it needs a bound of its own.
    if (size_t(num) < url.size()) world().app.OpenURL(url[num]);
    sayı = num;
  }
  Invoke("cagır", kPayDelay);
}

void GetSocialFree::cagır() {
  const std::string key = prefkeys::RewardPaidKey(sayı);
  // Each network has its own key. The first visit finds 0, adds 500 and stores 1; later ones find
  // 1 and add nothing.
  if (prefs().GetInt(key, 0) == 0) {
    prefkeys::Add(prefs(), prefkeys::kGameScore, kBonus);
    prefs().SetInt(key, 1);
  }
  log().Info("ALINDI" + std::to_string(prefs().GetInt(key, 0)));
}

}  // namespace hh
