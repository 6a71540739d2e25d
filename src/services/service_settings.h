#pragma once
// The fixed settings of the build for advertising and outside links, each written once. Ad unit ids are
// the stand-in network's test units; the scenes copy them into their managers' fields.
#include <array>
#include <string_view>

namespace hh::services::settings {

// Ad units (scene values of the managers; these are the ones the scenes set).
inline constexpr std::string_view kInterstitialUnit = "hh-test/interstitial";
inline constexpr std::string_view kRewardedUnit = "hh-test/rewarded";
inline constexpr std::string_view kBannerUnit = "hh-test/banner";

// Sent with every interstitial and rewarded request.
inline constexpr std::string_view kAdKeyword = "truck driving game";
// The test device the consent flow's debug settings name: on it the consent form is always asked for.
inline constexpr std::string_view kConsentTestDevice = "TEST-DEVICE-HASHED-ID";

// The notification web server the push button posts to, and the push client registers with; the stand-in
// server (tools/notification-server) listens here. --push-server overrides it for a run.
inline constexpr std::string_view kNotificationServer = "http://127.0.0.1:18089";

// The studio's social pages by network number: Facebook, Instagram, YouTube, Twitter.
inline constexpr std::array<std::string_view, 4> kSocialPages = {
    "https://www.facebook.com/heavyhaulgames", "https://www.instagram.com/heavyhaulgames",
    "https://www.youtube.com/@heavyhaulgames", "https://twitter.com/heavyhaulgames"};

// Store pages of the studio's games, this one first.
inline constexpr std::array<std::string_view, 6> kStorePages = {
    "https://play.google.com/store/apps/details?id=com.heavyhaul.truck",
    "https://play.google.com/store/apps/details?id=com.heavyhaul.excavator",
    "https://play.google.com/store/apps/details?id=com.heavyhaul.logtruck",
    "https://play.google.com/store/apps/details?id=com.heavyhaul.tractor",
    "https://play.google.com/store/apps/details?id=com.heavyhaul.crane",
    "https://play.google.com/store/apps/details?id=com.heavyhaul.offroad"};
// Rating happens on the game's store page; the desktop opens only web addresses.
inline constexpr std::string_view kRatePage =
    "https://play.google.com/store/apps/details?id=com.heavyhaul.truck";
inline constexpr std::string_view kStudioPage = "https://play.google.com/store/apps/dev?id=heavyhaulgames";

}  // namespace hh::services::settings
