#pragma once
// A text label: UTF-8, laid out by the renderer inside the element's rectangle.
#include <string>

#include "platform/ui/graphic.h"

namespace hh::ui {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontStyle { Normal = 0, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
  HH_CLASS(Text, Graphic)

 public:
  std::string text;
  std::string font;   // empty: the default font
  int fontSize = 14;  // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Best fit shrinks or grows the size between the two limits so the text fits its rectangle.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  float lineSpacing = 1;

  GraphicKind kind() const override { return GraphicKind::Text; }
};

// A label that takes no touches: a rectangle of size at `at` under parent, with its text, size and colour.
Text& CreateLabel(World& world, Transform& parent, std::string name, std::string text, Vector2 at,
                  Vector2 size, int fontSize, Color color, TextAnchor alignment);

}  // namespace hh::ui
