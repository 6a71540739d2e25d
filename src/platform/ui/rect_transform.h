#pragma once
// The rectangle of a UI element, beside the object's Transform. Anchors place it inside the parent's
// rectangle; the element's pivot sits at anchoredPosition from the anchor reference point. The layout
// keeps the Transform's local position in step with the rectangle, so world positions under a canvas are
// screen pixels; a move made through the Transform (SetPosition) is read back as a new anchoredPosition.
// The Transform contributes its local scale and rotation.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace hh {
class GameObject;
class Transform;
class World;
}  // namespace hh

namespace hh::ui {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
  HH_CLASS(RectTransform, Component)

 public:
  RectTransform() = default;
  RectTransform(const RectTransform& o) = default;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  // Width and height as set, relative to the anchors (the drawn size when the anchors meet).
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // Sets sizeDelta so that the drawn size along the axis becomes size.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors at both corners of the parent with zero offsets: the element covers its parent.
  void StretchToParent();

  // Local rectangle around the pivot, in canvas units.
  Rect rect() const;
  Vector2 drawnSize() const { return rect().size(); }
  // Screen pixels (origin bottom-left): the bounding box of the four corners.
  Rect ScreenRect() const;
  // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetScreenCorners(Vector2 (&corners)[4]) const;
  Vector2 ScreenCenter() const;
  // Local (canvas units, pivot-relative) to screen pixels, after bringing the layout up to date.
  Matrix4x4 LocalToScreenMatrix() const;
  // The canvas at the top of this element's chain (nullptr outside any canvas).
  Canvas* rootCanvas() const;

  // Screen pixel to the rectangle's local coordinates; false when the element is collapsed edge-on
  // (zero scale) so that no local point corresponds.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
  // The object's rectangle, added when it has none.
  static RectTransform& Of(GameObject& object);

  // ---- used by the layout walk ----
  // Brings this element up to date inside a parent rect already resolved; returns its local rect.
  Rect ResolveIn(const Rect& parentRect) const;
  // Resolves the whole chain above, then this element.
  Rect Resolve() const;

 private:
  friend class Canvas;
  // Applies a move made through the Transform before a change of the layout values.
  void CatchUp() const { Resolve(); }

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchored_;
  // The local position the layout last wrote; a different one means the Transform was moved.
  mutable Vector2 written_;
};

// A new object with a rectangle, under parent (a canvas or another UI element).
RectTransform& CreateUiObject(World& world, std::string name, Transform* parent);

}  // namespace hh::ui
