#pragma once
// A received notification as the player sees it in the window: a strip at the top of the screen with
// its title and text, for a few seconds, over the game and the ad cards, taking no pointer. It belongs
// to the scene it was built in; a scene change while it shows builds it again in the new scene.
#include <string>

#include "platform/core/ref.h"

namespace hh {
class GameObject;
class World;
}  // namespace hh

namespace hh::push {

class NotificationToast {
 public:
  static constexpr int kSortingOrder = 30010;  // over the ad network's cards

  void Show(World& world, std::string title, std::string body, float seconds);
  // Counts down in unscaled time (a paused game still sees it go); hides it when over.
  void Advance(World& world, float dt);
  void Forget();  // the old scene took its objects
  void Rebuild(World& world);

  bool showing() const { return left_ > 0; }
  const std::string& title() const { return title_; }
  const std::string& body() const { return body_; }

 private:
  void Build(World& world);
  void Tear(World& world);

  std::string title_;
  std::string body_;
  float left_ = 0;
  Ref<GameObject> root_;
};

}  // namespace hh::push
