/*
 * Exposes two settings of the world's ad network as text properties and keeps no copy of its own.
 * Even a read goes through MobileAds::Of, which adds the network when the world has none.
 */
#include "platform/ads/mobile_ads_settings.h"

#include "platform/ads/mobile_ads.h"
#include "platform/core/world.h"

namespace hh::ads {

HH_BIND(MobileAdsSettings) {
  b.property(
      "region", [](const MobileAdsSettings& s) { return s.region(); },
      [](MobileAdsSettings& s, const std::string& v) { return s.SetRegion(v); });
  b.property(
      "deviceId", [](const MobileAdsSettings& s) { return s.deviceId(); },
      [](MobileAdsSettings& s, const std::string& v) { s.SetDeviceId(v); });
}

std::string MobileAdsSettings::region() const {
  return std::string(MobileAds::Of(world()).settings.inEea ? kRegionEea : kRegionOther);
}

// An unknown name, compared exactly and with its case, returns false and leaves the setting as it
// was.
bool MobileAdsSettings::SetRegion(const std::string& name) {
  if (name != kRegionEea && name != kRegionOther) return false;
  MobileAds::Of(world()).settings.inEea = name == kRegionEea;
  return true;
}

std::string MobileAdsSettings::deviceId() const {
  return MobileAds::Of(world()).settings.deviceId;
}

void MobileAdsSettings::SetDeviceId(const std::string& id) {
  MobileAds::Of(world()).settings.deviceId = id;
}

}  // namespace hh::ads
