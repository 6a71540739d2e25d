#pragma once
// A viewpoint that frames a few things at once: it looks along a fixed direction and stands where
// every subject shows inside a part of the screen (the part the HUD leaves free), easing there as the
// subjects move. A camera rig parked on it in its fixed mode shows that view.
#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

namespace hh {

namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui

class ViewFraming : public Behaviour {
  HH_CLASS(ViewFraming, Behaviour)

 public:
  static constexpr int kMaxSubjects = 8;

  // A box round a subject, in its own axes; inactive or missing subjects are left out, and so is one
  // whose centre lies farther than `reach` metres across the ground from `reachCentre` (0: always in).
  struct Subject {
    Ref<Transform> transform;
    Vector3 halfSize;
    float reach = 0;
  };
  std::array<Subject, kMaxSubjects> subjects;
  Ref<Transform> reachCentre;  // unset: the view's own place
  Ref<Camera> camera;          // whose field of view and screen it frames for; the main camera by default
  Vector3 lookDirection{0, -0.6f, 1};   // world space
  Rect frame{0.1f, 0.35f, 0.8f, 0.5f};  // viewport part the subjects must lie in
  // With a HUD canvas the frame is what its widgets leave free instead: so many canvas units in
  // from the left, bottom, right and top edges, whatever the screen's shape.
  Ref<ui::Canvas> hud;
  float clearLeft = 400, clearBottom = 400, clearRight = 280, clearTop = 140;
  Ref<ui::RectTransform>
      keepBelow;         // a box at the top (a text panel): while it shows, the frame ends under it
  float margin = 1;      // metres kept round each subject
  float followRate = 4;  // per second; the first placement is at once

  void Start() override;
  void LateUpdate() override;
  // Stands where the subjects fit at once, without easing.
  void Snap();
  // Where the view should stand for the subjects as they are now; false with no subject.
  bool Fit(Vector3& position) const;
  // The viewport part the subjects are fitted into.
  Rect Frame() const;

 private:
  bool InReach(const Subject& s) const;

  bool placed_ = false;
};

}  // namespace hh
