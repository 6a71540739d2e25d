#pragma once
// The rewarded manager: holds at most one loaded rewarded ad and pays free money or a full tank when the
// player has watched it to the end.
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/full_screen_ad.h"
#include "platform/core/behaviour.h"

namespace hh {

class odulluReklam : public Behaviour {
  HH_CLASS(odulluReklam, Behaviour)

 public:
  enum class RewaerdType { freeMoney = 0, Fuel = 1 };

  odulluReklam() = default;
  odulluReklam(const odulluReklam& o) : Behaviour(o), id(o.id), odulsayı(o.odulsayı) {}

  std::shared_ptr<ads::RewardedAd> rewardedAd;  // the loaded ad, or none
  std::string id;                               // the rewarded ad unit id
  int odulsayı = 2500;                          // money paid for one free-money reward

  void Start() override;
  void OnDestroy() override;
  void LoadRewardedAd();
  void ShowAd(RewaerdType ty);

 private:
  void OnLoaded(std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error);
};

// Buttons pass the reward kind by its number.
template <>
struct ArgTraits<odulluReklam::RewaerdType> {
  static constexpr Arg::Kind kKind = Arg::Kind::Int;
  static odulluReklam::RewaerdType From(const Arg& a) { return odulluReklam::RewaerdType(a.i); }
};

}  // namespace hh
