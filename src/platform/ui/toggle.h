#pragma once
// A toggle (check box): a click flips isOn; onValueChanged fires on every change. Toggles sharing a
// ToggleGroup keep at most one on (exactly one unless the group allows switching off).
#include <vector>

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace hh::ui {

class Toggle;

class ToggleGroup : public Behaviour {
  HH_CLASS(ToggleGroup, Behaviour)

 public:
  bool allowSwitchOff = false;

  // The first toggle of the group that is on, or nullptr.
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  void SetAllTogglesOff();

  // ---- kept by the toggles ----
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  void TurnOthersOff(Toggle& on, bool notify);
  bool AnyOtherOn(const Toggle& t) const;

 private:
  // Filled by the toggles as they enable; a copy starts empty and its copied toggles register.
  struct Members {
    std::vector<Ref<Toggle>> list;
    Members() = default;
    Members(const Members&) {}
    Members& operator=(const Members&) { return *this; }
  };
  Members members_;
};

class Toggle : public Selectable, public IPointerClickHandler {
  HH_CLASS(Toggle, Selectable)

 public:
  Ref<Graphic> graphic;    // the check mark: shown while on
  Ref<ToggleGroup> group;  // optional
  Event<bool> onValueChanged;

  void OnEnable() override;
  void OnDisable() override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // A click made in code, with the same checks as one made by a finger.
  void Press();

  void OnPointerClick(PointerEventData& data) override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic() const;
  // Registers with the group now named by the field (it may have been changed since).
  void SyncGroup();

  bool isOn_ = false;
  struct Registration {
    Ref<ToggleGroup> with;
    Registration() = default;
    Registration(const Registration&) {}
    Registration& operator=(const Registration&) { return *this; }
  };
  Registration registered_;
};

}  // namespace hh::ui
