#pragma once
// Two floating touch sticks on one full-screen panel walk a first-person character: the left half of
// the screen moves it, the right half turns its body and tilts its head camera. A stick shows up where
// its finger goes down; the look is an offset from the pose the character had at that moment.
#include "platform/core/behaviour.h"
#include "platform/ui/pointer_events.h"

namespace hh {

class CharacterController;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui

class MobileControl2 : public Behaviour,
                       public ui::IPointerDownHandler,
                       public ui::IInitializePotentialDragHandler,
                       public ui::IDragHandler,
                       public ui::IPointerUpHandler {
  HH_CLASS(MobileControl2, Behaviour)

 public:
  Ref<GameObject> player;  // carries a CharacterController and a child named "Camera"
  float speed = 10;        // metres per second

  Ref<GameObject> analogLeft;     // the panel's child "AnalogLeft"
  Ref<GameObject> lookDirection;  // the panel's child "LookDirection"
  Ref<GameObject> camLook;        // player's child "Camera"
  Ref<ui::Image> imgAnalog;
  Ref<ui::Image> imgLook;
  Ref<ui::Image> joystickImgAnalog;  // the knob: the image on the background's first child
  Ref<ui::Image> joystickImgLook;
  Ref<ui::RectTransform> rectTransform;
  Ref<CharacterController> charController;

  Vector3 inputVectorAnalogic;  // x right, z forward; length at most 1
  Vector3 inputVectorLook;      // x turn, z tilt; length at most 1
  Vector2 xyBase;               // head pitch, body yaw (0..360) taken when the look finger went down
  bool toqueAnalogic = false;
  bool toqueLook = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnPointerDown(ui::PointerEventData& data) override;
  void OnInitializePotentialDrag(ui::PointerEventData& data) override;
  void OnDrag(ui::PointerEventData& data) override;
  void OnPointerUp(ui::PointerEventData& data) override;

  // The side of a screen x: the look side strictly right of the middle column (W / 2, rounded down).
  bool IsLookSide(float screenX) const;
  // Folds the current look deflection into xyBase and zeroes it: the pose stays, the stick re-centres.
  void RebaseLook();

 private:
  void TakeBase();
  void ResetSticks();
};

}  // namespace hh
