#pragma once
// What the tuning panel shows beside the garage's own texts: the open category's name and the name of
// the option on the truck, and a hint until a category is opened.
#include <array>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"
#include "tuning/tuning_controller.h"

namespace hh::content::menu {

class TuningPanelLook : public Behaviour {
  HH_CLASS(TuningPanelLook, Behaviour)

 public:
  Ref<TuningController> tuning;
  Ref<ui::Text> categoryName;
  Ref<ui::Text> optionName;
  Ref<GameObject> hint;  // shown until a category is opened
  // Option names per category (every truck's kit has the same designs).
  std::array<std::vector<std::string>, tuning::kCategoryCount> names;

  void Update() override;
};

}  // namespace hh::content::menu
