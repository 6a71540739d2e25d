#pragma once
// The menu's widget kit: one look for every panel (dark glass panels, orange action buttons, white
// text) on the 1920 x 1080 reference canvas.
#include <string>

#include "platform/core/math.h"
#include "platform/ui/text.h"

namespace hh {
class Component;
class GameObject;
class Transform;
class World;
namespace ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace hh

namespace hh::content::menu {

// Centre position and size in canvas units.
struct Place {
  Vector2 at;
  Vector2 size;
};

namespace style {
inline constexpr Color kPanel{0.06f, 0.08f, 0.11f, 0.86f};
inline constexpr Color kCard{0.12f, 0.15f, 0.2f, 0.95f};
inline constexpr Color kAccent{0.96f, 0.56f, 0.1f, 1};
inline constexpr Color kQuiet{0.22f, 0.27f, 0.34f, 1};
inline constexpr Color kDanger{0.75f, 0.18f, 0.15f, 1};
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kDim{0.7f, 0.75f, 0.8f, 1};
inline constexpr Color kGold{1, 0.8f, 0.2f, 1};
inline constexpr int kTitleSize = 64;
inline constexpr int kBodySize = 34;
inline constexpr int kSmallSize = 26;
}  // namespace style

ui::RectTransform& Element(World& world, Transform& parent, std::string name, Place place);
// A rectangle of colour; pointers pass through unless it blocks.
ui::Image& Box(World& world, Transform& parent, std::string name, Place place, Color color,
               bool blocks = false);
// Covers its parent and catches every pointer (panels shown over the menu).
ui::Image& Cover(World& world, Transform& parent, std::string name, Color color);
ui::Text& Label(World& world, Transform& parent, std::string name, std::string text, Place place,
                int size = style::kBodySize, ui::TextAnchor align = ui::TextAnchor::MiddleCenter,
                Color color = style::kText);
ui::Button& MakeButton(World& world, Transform& parent, std::string name, std::string label, Place place,
                       Color color = style::kAccent);
// A horizontal bar; display bars are not interactable.
ui::Slider& Bar(World& world, Transform& parent, std::string name, Place place, float min, float max,
                bool interactable);
// A check box with its label to the right; the check mark is the child "Checkmark".
ui::Toggle& Switch(World& world, Transform& parent, std::string name, std::string label, Place place,
                   ui::ToggleGroup* group = nullptr);
// A ring filled part way round (counters) over a dim track: a round pie with a hole painted in
// `behind`, the colour it stands on. Returns the pie, whose fill amount shows the count.
ui::Image& Ring(World& world, Transform& parent, std::string name, Place place, Color color, Color behind,
                float thickness = 18);
// How keys and pads treat a widget: the first takes the focus when its panel opens; the back is what
// Esc or pad B presses while its panel is on top.
void NavigateFirst(Component& widget);
void NavigateBack(Component& widget);
// A named panel over the area below the top bar, with its title; without a backdrop the truck on the
// turntable shows through.
GameObject& PanelRoot(World& world, Transform& parent, std::string name, std::string title, bool backdrop);

}  // namespace hh::content::menu
