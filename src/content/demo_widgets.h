#pragma once
// Small builders for the stand-in scenes' widgets: each makes the element, its graphic and its label.
#include <string>

#include "platform/core/math.h"

namespace hh {
class Transform;
class World;
namespace ui {
class Button;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace hh

namespace hh::content {

// Centre position and size in canvas units (1920 x 1080 reference).
struct Place {
  Vector2 at;
  Vector2 size;
};

ui::Text& MakeLabel(World& world, Transform& parent, std::string name, std::string text, Place place);
ui::Button& MakeButton(World& world, Transform& parent, std::string name, std::string label, Place place);
ui::Slider& MakeSlider(World& world, Transform& parent, std::string name, Place place);
ui::Toggle& MakeToggle(World& world, Transform& parent, std::string name, Place place);
ui::InputField& MakeInputField(World& world, Transform& parent, std::string name, Place place);

}  // namespace hh::content
