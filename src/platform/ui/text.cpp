#include "platform/ui/text.h"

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

}  // namespace hh::ui
