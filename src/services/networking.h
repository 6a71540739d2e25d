#pragma once
// Store links: a numbered list of the studio's game pages, this game's rating page and the studio's page.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace hh {

class Networking : public Behaviour {
  HH_CLASS(Networking, Behaviour)

 public:
  static constexpr int kButtons = 8;  // the scenes have buttons for pages 0 to 7

  Networking();

  std::vector<std::string> url;  // store pages, by button number

  void Openurl(int num);
  void Rate();
  void More();
};

}  // namespace hh
