#pragma once
// Something a canvas draws: an image or a text. Only graphics with raycastTarget catch pointers.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace hh::ui {

class RectTransform;

enum class GraphicKind { Image, Text };

class Graphic : public Behaviour {
  HH_CLASS(Graphic, Behaviour)

 public:
  Color color = Color::white();
  bool raycastTarget = true;

  void Awake() override;
  // A bare graphic draws as a plain coloured rectangle, like an image without a sprite.
  virtual GraphicKind kind() const { return GraphicKind::Image; }
  RectTransform* rectTransform() const;

  // Set by the owner widget, never by the scene: a selectable's state colour, a toggle's on/off alpha.
  Color stateTint() const { return runtime_.tint; }
  void SetStateTint(Color c) { runtime_.tint = c; }
  float widgetAlpha() const { return runtime_.alpha; }
  void SetWidgetAlpha(float a) { runtime_.alpha = a; }
  // What the renderer shows: color x state tint x widget alpha.
  Color drawColor() const;

 private:
  // Widget-owned values start over on a copy; the copy's widgets set them again.
  struct Runtime {
    Color tint = Color::white();
    float alpha = 1;
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  };
  Runtime runtime_;
};

}  // namespace hh::ui
