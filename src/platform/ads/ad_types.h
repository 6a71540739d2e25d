#pragma once
// Values passed to and from the advertising stand-in: requests, errors, rewards, banner places.
#include <string>
#include <utility>
#include <vector>

namespace hh::ads {

// What an ad request carries; the stand-in only echoes the keywords into the response information.
struct AdRequest {
  std::vector<std::string> keywords;

  AdRequest& AddKeyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
  }
};

struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const { return message; }
};

struct Reward {
  std::string type = "coins";
  double amount = 1;
};

// Screen places of a banner view, numbered as the advertising SDK numbers them.
enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

// The SDK's standard banner is 320 x 50 density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {}; }
};

}  // namespace hh::ads
