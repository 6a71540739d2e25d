#pragma once
// The minimap's map: an overhead orthographic camera's view, drawn where its frame lies on the HUD at
// every screen shape, with a round icon for every map item that
// was active when the items were last read (UpdateItems). An item beyond the view keeps its icon on
// the view's edge, in its direction, so the way to an off-map place always shows; reading the items
// also sets the zoom so that every one of them lies in the view around the centre.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/minimap/minimap_item.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/ui/rect_transform.h"

namespace hh {

class MinimapView : public Behaviour {
  HH_CLASS(MinimapView, Behaviour)

 public:
  static constexpr float kRim = 1.3f;  // the dark rim round each icon, relative to its radius

  Ref<Camera> mapCamera;         // orthographic, looking straight down; draws only `layer`
  Ref<ui::RectTransform> frame;  // where on the HUD the map is drawn: the camera's viewport follows it
  Ref<Transform> centre;         // what the view is centred on; the camera's position when absent
  float planeHeight = 0;         // y of the map plane the icons lie on
  float iconLift = 0.5f;         // above the plane
  int layer = 0;
  float iconSize = 0.08f;    // icon radius in parts of the view's half height: the same on screen at any zoom
  float edgeMargin = 0.07f;  // viewport units between a pinned icon's centre and the view's edge
  bool fitZoom = true;
  float fitMargin = 1.2f;  // room left round the farthest item
  float minZoom = 60;      // orthographic half height limits, metres
  float maxZoom = 260;

  void Start() override;
  void LateUpdate() override;

  // Re-reads the items: every active one is drawn from now on, and the zoom is fitted to them.
  void UpdateItems();

  // What the map shows, in the order the items were read.
  int shownCount() const { return int(shown_.size()); }
  const MinimapItem* ShownItem(int i) const;
  Vector3 IconPosition(int i) const;
  bool IconPinned(int i) const;

 private:
  // An icon object, made once and reused by every later read.
  struct Slot {
    Ref<GameObject> object;
    MaterialPtr fill;
  };
  struct Shown {
    Ref<MinimapItem> item;
    bool pinned = false;
  };
  Slot& SlotFor(size_t i);
  void FitZoom(Camera& camera) const;
  void FollowFrame(Camera& camera) const;
  void Place(Shown& shown, GameObject& icon, const Camera& camera) const;
  Vector3 CentrePosition() const;

  std::vector<Shown> shown_;  // the items read, in order; shown_[i] is drawn by slots_[i]
  std::vector<Slot> slots_;
  MeshPtr disc_;
};

}  // namespace hh
