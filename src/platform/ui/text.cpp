/*
 * Binds the label's fields by name and builds labels from code. The renderer reads the fields of
 * Text when it lays the label out, so there are no setters here and a plain assignment is enough.
 */
#include "platform/ui/text.h"

#include "platform/ui/rect_transform.h"

namespace hh::ui {

HH_BIND(Text) {
  b.field("text", &Text::text);
  b.field("font", &Text::font);
  b.field("fontSize", &Text::fontSize);
  b.enumeration("fontStyle", &Text::fontStyle,
                {{"Normal", FontStyle::Normal},
                 {"Bold", FontStyle::Bold},
                 {"Italic", FontStyle::Italic},
                 {"BoldAndItalic", FontStyle::BoldAndItalic}});
  b.enumeration("alignment", &Text::alignment,
                {{"UpperLeft", TextAnchor::UpperLeft},
                 {"UpperCenter", TextAnchor::UpperCenter},
                 {"UpperRight", TextAnchor::UpperRight},
                 {"MiddleLeft", TextAnchor::MiddleLeft},
                 {"MiddleCenter", TextAnchor::MiddleCenter},
                 {"MiddleRight", TextAnchor::MiddleRight},
                 {"LowerLeft", TextAnchor::LowerLeft},
                 {"LowerCenter", TextAnchor::LowerCenter},
                 {"LowerRight", TextAnchor::LowerRight}});
  b.field("bestFit", &Text::bestFit);
  b.field("minSize", &Text::minSize);
  b.field("maxSize", &Text::maxSize);
  b.field("lineSpacing", &Text::lineSpacing);
}

// Creates the object under parent first, then places it, then adds the Text to it. Font, style,
// best fit and line spacing keep the defaults of Text, and the caller can change them through the
// returned reference, which refers to a component held by the new object.
Text& CreateLabel(World& world, Transform& parent, std::string name, std::string text, Vector2 at,
                  Vector2 size, int fontSize, Color color, TextAnchor alignment) {
  RectTransform& r = CreateUiObject(world, std::move(name), &parent);
  r.SetAnchoredPosition(at);
  r.SetSizeDelta(size);
  Text& t = r.gameObject().AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.alignment = alignment;
  t.color = color;
  // Keeps the label from catching touches meant for a widget it is drawn over.
  t.raycastTarget = false;
  return t;
}

}  // namespace hh::ui
