/*
 * Polls the tuning controller every frame and mirrors it in the panel: the hint shows while the
 * controller's buttons are missing or inactive, and the selected category decides both texts.
 */
#include "content/menu/tuning_panel_look.h"

namespace hh::content::menu {

HH_BIND(TuningPanelLook) {
  b.field("tuning", &TuningPanelLook::tuning)
      .field("categoryName", &TuningPanelLook::categoryName)
      .field("optionName", &TuningPanelLook::optionName)
      .field("hint", &TuningPanelLook::hint);
}

namespace {

void Show(const Ref<ui::Text>& label, std::string_view text) {
  if (ui::Text* t = label.get(); t && t->text != text) t->text = std::string(text);
}

}  // namespace

void TuningPanelLook::Update() {
  const TuningController* t = tuning.get();
  if (!t) return;
  const GameObject* buttons = t->butonlar.get();
  SetShown(hint, !buttons || !buttons->activeSelf());
  const int category = t->CategorySelected;
  // With no valid category both texts keep their last content.
  if (category < 0 || category >= tuning::kCategoryCount) return;
  Show(categoryName, tuning::kCategoryNames[size_t(category)]);
  const std::vector<std::string>& options = names[size_t(category)];
  // The category number picks the controller's selection field as well as the name list, so both
  // must share one order.
  const int shown = t->*tuning::SelectionFields<TuningController>()[size_t(category)];
  Show(optionName, shown >= 0 && shown < int(options.size()) ? std::string_view(options[size_t(shown)]) : "");
}

}  // namespace hh::content::menu
