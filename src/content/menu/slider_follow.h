#pragma once
// Keeps sliders at the values they edit when those change elsewhere (a panel loading a truck's saved
// values), without firing their events.
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/slider.h"

namespace hh::content::menu {

class SliderFollow : public Behaviour {
  HH_CLASS(SliderFollow, Behaviour)

 public:
  struct Pair {
    Ref<ui::Slider> slider;
    std::function<float()> value;
  };
  std::vector<Pair> sliders;

  void Update() override;
};

}  // namespace hh::content::menu
