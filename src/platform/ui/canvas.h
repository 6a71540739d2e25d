#pragma once
// The root of a screen UI. A screen-space overlay canvas covers the screen (world.app.screenWidth x
// screenHeight); its scaler picks how many pixels one canvas unit takes, so a layout made for the
// reference resolution fits other screens. Canvases draw in sortingOrder order (later ones on top
// among equals); inside a canvas the hierarchy order decides, later siblings over earlier ones.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace hh::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0 };
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class Canvas : public Behaviour {
  HH_CLASS(Canvas, Behaviour)

 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // Scaler settings.
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 follows the width, 1 the height; between them the log-average of the two ratios.
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1;  // pixels per unit in ConstantPixelSize mode

  void Awake() override;
  void OnDestroy() override;
  // Every canvas of the world that has woken and not been destroyed, in no particular order.
  static const std::vector<Canvas*>& Woken(const World& world);

  // Pixels per canvas unit for a screen of that size.
  float ScaleFor(float screenWidth, float screenHeight) const;
  // For the current screen.
  float scale() const;
  Vector2 screenSize() const;
  // Canvas units covered by the screen.
  Vector2 size() const;
  // No canvas above it: it is laid out on the screen (a nested one is a plain rectangle of its parent).
  bool isRootCanvas() const;
  // Drawn and hit: active, enabled and a root.
  bool isShown() const;

  // Places the canvas over the screen and returns its local rect; cheap when nothing changed.
  Rect Apply() const;
};

// A new root canvas with its rectangle.
Canvas& CreateCanvas(World& world, std::string name, int sortingOrder = 0);

}  // namespace hh::ui
