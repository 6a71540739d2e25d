#pragma once
// The box of a machine job's HUD gauge, left of the guidance arrow (the two read together): a word and
// a figure over a bar. The job's gauge behaviour sits on the box and writes the text and the bar.
namespace hh {
class World;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace hh

namespace hh::content {

struct JobGaugeBox {
  ui::Image* box = nullptr;  // "Canvas/ControlPanel/<name>"
  ui::Text* text = nullptr;
  ui::Image* bar = nullptr;  // filled horizontally, empty at first
};

// Nothing is built when the scene has no driving HUD.
JobGaugeBox BuildJobGaugeBox(World& world, const char* name);

}  // namespace hh::content
