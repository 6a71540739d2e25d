#pragma once
// One button per social network: opens the studio's page there and, five seconds later, pays that
// network's one-time bonus. Opening the page is all it asks.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace hh {

class GetSocialFree : public Behaviour {
  HH_CLASS(GetSocialFree, Behaviour)

 public:
  static constexpr int kNetworks = 4;  // Facebook, Instagram, YouTube, Twitter
  static constexpr float kPayDelay = 5;
  static constexpr int kBonus = 500;

  GetSocialFree();

  std::vector<std::string> url;  // the pages, by network number
  int sayı = 0;                  // the network last opened

  void Openurl(int num);
  void cagır();
};

}  // namespace hh
