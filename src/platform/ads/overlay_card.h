#pragma once
// The card the stand-in SDK puts over the screen for a full-screen ad or the consent form: a dark shade
// that takes every pointer, a title, a line of text, a countdown and up to two buttons. Built from the
// engine's UI widgets on its own top canvas; it redraws only its countdown, once per second.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace hh {
class GameObject;
class World;
namespace ui {
class Text;
}
}  // namespace hh

namespace hh::ads {

struct CardButton {
  std::string label;
  std::function<void()> onPress;  // runs after the card is gone
  bool back = false;              // Esc or pad B presses it (keyboard and pad navigation)
};

struct CardSpec {
  std::string title;
  std::string body;
  float seconds = 0;         // > 0: the card closes itself after this long
  std::string countdown;     // shown with the seconds left, e.g. "Closes in"
  bool tapAnywhere = false;  // a press on the shade closes it like the first button
  std::vector<CardButton> buttons;
  std::function<void()> onTimeUp;  // runs after a card closed by its timer
  float left = 0;                  // seconds left, kept by the network
};

class OverlayCard {
 public:
  static constexpr int kSortingOrder = 30000;  // over every game canvas

  // Builds the card in the active scene; `press` gets the index of a pressed button.
  void Build(World& world, const CardSpec& spec, std::function<void(size_t)> press);
  void Tear(World& world);
  // Writes the seconds left when the whole second changed.
  void ShowLeft(const CardSpec& spec);
  bool built() const { return static_cast<bool>(root_); }

 private:
  Ref<GameObject> root_;
  Ref<ui::Text> countdown_;
  int shownSecond_ = -1;
};

}  // namespace hh::ads
