// Widgets set the way a player sets them: their events fire, and only when a player could reach them.
#include "app/scenario_player.h"
#include "platform/core/world.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace hh::app {

namespace {

// Why a player could not use the widget, or empty.
std::string Unreachable(const ui::Selectable& widget) {
  if (!widget.IsActive()) return "is not active";
  if (!widget.IsInteractable()) return "is not interactable";
  return {};
}

}  // namespace

ScenarioPlayer::Outcome ScenarioPlayer::Widget(const ScriptCommand& c) {
  GameObject* o = Target(c);
  if (!o) return Outcome::Fail;
  ui::Selectable* widget = nullptr;
  const char* kind = "";
  switch (c.kind) {
    case CommandKind::Slider:
      widget = o->GetComponent<ui::Slider>();
      kind = "Slider";
      break;
    case CommandKind::Toggle:
      widget = o->GetComponent<ui::Toggle>();
      kind = "Toggle";
      break;
    default:
      widget = o->GetComponent<ui::InputField>();
      kind = "InputField";
      break;
  }
  if (!widget) return Fail(c, c.path + " has no " + kind);
  if (std::string why = Unreachable(*widget); !why.empty())
    return Fail(c, std::string(kind) + " " + c.path + " " + why);

  if (auto* slider = dynamic_cast<ui::Slider*>(widget)) {
    slider->SetValue(c.numbers.x);
  } else if (auto* toggle = dynamic_cast<ui::Toggle*>(widget)) {
    toggle->SetIsOn(c.on);
  } else if (auto* field = dynamic_cast<ui::InputField*>(widget)) {
    // Tap, type, confirm: the field sees its value change and its edit end.
    field->ActivateInputField();
    field->SetText(c.text);
    field->DeactivateInputField();
  }
  return Outcome::Next;
}

ScenarioPlayer::Outcome ScenarioPlayer::Device(const ScriptCommand& c) {
  if (c.kind == CommandKind::Key) {
    world_.input.QueueKey(c.member, c.on);
  } else {
    world_.input.SetAcceleration(c.numbers);
  }
  return Outcome::Next;
}

}  // namespace hh::app
