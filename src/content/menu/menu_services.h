#pragma once
// The menu's advertising and links: the ad managers and the consent request, the free-cash button and
// panel in the top bar, the rewarded-ad, rate and more-games buttons beside the main panel, and on the
// settings panel the social bonus buttons and the privacy (consent form) and test notification buttons.
// Leaving the garage and starting a mission make the facade's counted interstitial requests. Built after the
// panels.
#include "platform/ads/ad_types.h"

namespace hh {
class AdsManager;
class World;
}  // namespace hh

namespace hh::content::menu {

struct MenuBuild;

void BuildServices(MenuBuild& b);

// The object "Ads" with the facade and its managers on the build's ad units; the banner manager sits on
// the inactive child "Banner" at `bannerAt`. Shared by every scene that shows ads.
AdsManager& BuildAdManagers(World& world, ads::AdPosition bannerAt);

}  // namespace hh::content::menu
