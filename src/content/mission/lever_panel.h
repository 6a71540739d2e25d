#pragma once
// A machine's lever panel on the HUD: a titled box with a row of upright levers, each labelled with
// what it moves and the two keys that hold it up or down. Levers run from -1 to +1 and spring back to
// 0 when let go (the release calls the machine's ResetSliders).
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace hh {
class Behaviour;
class GameObject;
class Transform;
class World;
namespace ui {
class Image;
class Slider;
}  // namespace ui
}  // namespace hh

namespace hh::content {

struct LeverSpec {
  const char* name;    // object name of the lever
  const char* label;   // what it moves, shown above it
  const char* upKeys;  // the first one is shown under the lever
  const char* downKeys;
};

struct LeverPanel {
  GameObject* panel = nullptr;
  std::vector<ui::Slider*> levers;  // in the order given
};

// Makes `s` a spring-back lever from -1 to +1 moved by `handle` and held by the keys; its release calls
// `machine`.ResetSliders.
void SpringLever(ui::Slider& s, ui::Image& handle, const char* upKeys, const char* downKeys,
                 Behaviour& machine);

// One upright lever of `height` centred at `at` in its panel: the slider, its handle, its label and key
// cap; its release calls `machine`.ResetSliders.
ui::Slider& BuildMachineLever(World& world, Transform& panel, const LeverSpec& lever, Vector2 at,
                              float height, Behaviour& machine);

// `anchor` is a point of the parent (0..1 each way), `offset` the panel's centre from it.
LeverPanel BuildLeverPanel(World& world, Transform& parent, const char* name, const char* title,
                           std::span<const LeverSpec> levers, Behaviour& machine, Vector2 anchor,
                           Vector2 offset);

// The panel's size for a number of levers.
Vector2 LeverPanelSize(int levers);

}  // namespace hh::content
