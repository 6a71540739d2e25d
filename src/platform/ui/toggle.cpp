/*
 * Keeps a toggle's state, its check mark and its group in step. Clicks and calls from code end in
 * Toggle::Set, which first registers with the group the field now names, then applies the group's
 * rule, and only then changes the state. A group switches its other members off through their own
 * setters, so Set can run on several toggles within one call.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace hh::ui {

HH_BIND(ToggleGroup) {
  b.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  b.method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
  b.method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn);
}

Toggle* ToggleGroup::ActiveToggle() const {
  // The group field is checked as well as the list, because a toggle whose field was reassigned
  // stays listed here until its next SyncGroup.
  for (const Ref<Toggle>& t : members_.list)
    if (Toggle* p = t.get(); p && p->isOn() && p->group.get() == this) return p;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool keep = allowSwitchOff;
  // Without this, Set would refuse to switch off the last toggle that is on.
  allowSwitchOff = true;  // let the last one go too
  for (size_t i = 0; i < members_.list.size(); ++i)
    if (Toggle* p = members_.list[i].get(); p && p->group.get() == this) p->SetIsOn(false);
  allowSwitchOff = keep;
}

// Drops references to destroyed toggles and ignores one already listed, so a toggle appears once.
void ToggleGroup::Register(Toggle& t) {
  std::erase_if(members_.list, [](const Ref<Toggle>& r) { return !r; });
  for (const Ref<Toggle>& r : members_.list)
    if (r.get() == &t) return;
  members_.list.push_back(Ref<Toggle>(&t));
}

void ToggleGroup::Unregister(Toggle& t) {
  std::erase_if(members_.list, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::TurnOthersOff(Toggle& on, bool notify) {
  // Index loop: a listener may switch toggles of this group in turn.
  for (size_t i = 0; i < members_.list.size(); ++i) {
    Toggle* p = members_.list[i].get();
    if (!p || p == &on || p->group.get() != this || !p->isOn()) continue;
    if (notify) {
      p->SetIsOn(false);
    } else {
      p->SetIsOnWithoutNotify(false);
    }
  }
}

bool ToggleGroup::AnyOtherOn(const Toggle& t) const {
  for (const Ref<Toggle>& r : members_.list)
    if (Toggle* p = r.get(); p && p != &t && p->isOn() && p->group.get() == this) return true;
  return false;
}

HH_BIND(Toggle) {
  b.field("graphic", &Toggle::graphic);
  b.field("group", &Toggle::group);
  b.field("onValueChanged", &Toggle::onValueChanged);
  b.property(
      "isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, bool v) { t.SetIsOn(v); });
  b.method("SetIsOn", &Toggle::SetIsOn);
  b.method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
  b.method("Press", &Toggle::Press);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SyncGroup();
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  // Leaves the group it registered with, which may differ from the one the field names now.
  if (ToggleGroup* g = registered_.with.get()) g->Unregister(*this);
  registered_.with.reset();
}

void Toggle::SyncGroup() {
  // An inactive toggle belongs to no group, so the keep-one-on rule does not hold it; if it is on
  // when enabled again, it turns the others off.
  ToggleGroup* want = isActiveAndEnabled() ? group.get() : nullptr;
  ToggleGroup* have = registered_.with.get();
  if (want == have) return;
  if (have) have->Unregister(*this);
  // Must come before TurnOthersOff: a member may switch off only if AnyOtherOn finds another one
  // on, and here that is the newcomer.
  if (want) want->Register(*this);
  registered_.with = Ref<ToggleGroup>(want);
  // Joining while on: the newcomer stays on and the others give way, quietly, as at scene start.
  if (want && isOn_) want->TurnOthersOff(*this, false);
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  SyncGroup();
  ToggleGroup* g = registered_.with.get();
  // In a group that must keep one on, the one that is on cannot be switched off on its own.
  if (!on && isOn_ && g && !g->allowSwitchOff && !g->AnyOtherOn(*this)) return;
  if (on == isOn_) return;
  // Stored before the others are switched off. With A on and B pressed, A's Set finds B already on
  // and lets A go; in the reverse order A would refuse and both would stay on.
  isOn_ = on;
  ShowGraphic();
  if (on && g) g->TurnOthersOff(*this, true);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() const {
  // Only the alpha changes, so the check mark's object stays active.
  if (Graphic* g = graphic.get()) g->SetWidgetAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::Press() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  Press();
}

}  // namespace hh::ui
