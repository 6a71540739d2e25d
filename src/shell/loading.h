#pragma once
// A loading bar shown over a scene while it settles. Its fill count and running flag are class
// values kept for the whole run, so the bar runs once per program run.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace hh {

class World;

class Loading : public Behaviour {
  HH_CLASS(Loading, Behaviour)

 public:
  struct Statics {
    float fillCount = 0;
    bool isloading = true;
  };
  static Statics& statics(World& world);

  Ref<ui::Image> LoadingBar;
  Ref<GameObject> LoadingPanel;
  int katsayi = 40;  // percent per second

  void Update() override;
};

}  // namespace hh
