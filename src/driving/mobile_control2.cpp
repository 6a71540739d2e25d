/*
 * Turns pointer events into two stick vectors, which Update applies to the character. A press
 * claims a side of the screen, moves that stick's background under the finger and passes straight
 * on to OnDrag, which computes the vector and places the knob. Update builds the view from xyBase
 * plus the look vector, so whoever changes one of the two must account for the other. Awake has to
 * find the child objects before the base pose can be taken.
 */
#include "driving/mobile_control2.h"

#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace hh {

namespace {

constexpr float kMaxTilt = 60;   // degrees of head pitch at full look deflection
constexpr float kMaxTurn = 180;  // degrees of body yaw at full look deflection
constexpr float kKnobTravel = 3;

// Keeps short vectors as they are, so a half-pushed stick stays at half, and scales longer ones to
// length 1: (3, 0, 4) becomes (0.6, 0, 0.8). A length that is not a number fails both comparisons
// and gives zero.
Vector3 ClampToOne(Vector3 v) {
  const float length = v.magnitude();
  if (length <= 1) return v;
  return length > 1e-5f ? v / length : Vector3::zero();
}

GameObject* Child(GameObject& parent, std::string_view name) {
  Transform* t = parent.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

// Relies on child order: the knob has to be the background's first child. No background or no
// child gives null.
ui::Image* KnobOf(GameObject* background) {
  if (!background || background->transform().childCount() == 0) return nullptr;
  return background->transform().GetChild(0)->gameObject().GetComponent<ui::Image>();
}

ui::RectTransform* RectOf(GameObject* o) {
  return o ? o->GetComponent<ui::RectTransform>() : nullptr;
}

}  // namespace

HH_BIND(MobileControl2) {
  b.field("player", &MobileControl2::player);
  b.field("speed", &MobileControl2::speed);
  b.field("analogLeft", &MobileControl2::analogLeft);
  b.field("lookDirection", &MobileControl2::lookDirection);
  b.field("camLook", &MobileControl2::camLook);
  b.field("imgAnalog", &MobileControl2::imgAnalog);
  b.field("imgLook", &MobileControl2::imgLook);
  b.field("joystickImgAnalog", &MobileControl2::joystickImgAnalog);
  b.field("joystickImgLook", &MobileControl2::joystickImgLook);
  b.field("rectTransform", &MobileControl2::rectTransform);
  b.field("charController", &MobileControl2::charController);
  b.field("inputVectorAnalogic", &MobileControl2::inputVectorAnalogic);
  b.field("inputVectorLook", &MobileControl2::inputVectorLook);
  b.field("xyBase", &MobileControl2::xyBase);
  b.field("toqueAnalogic", &MobileControl2::toqueAnalogic);
  b.field("toqueLook", &MobileControl2::toqueLook);
  b.method("RebaseLook", &MobileControl2::RebaseLook);
}

// These lookups overwrite what the scene bound to the same fields. TakeBase comes last because it
// reads camLook, which is found here.
void MobileControl2::Awake() {
  time().targetFrameRate = 60;
  analogLeft = Child(gameObject(), "AnalogLeft");
  lookDirection = Child(gameObject(), "LookDirection");
  if (GameObject* p = player.get()) {
    camLook = Child(*p, "Camera");
    charController = p->GetComponent<CharacterController>();
  }
  imgAnalog = analogLeft ? analogLeft->GetComponent<ui::Image>() : nullptr;
  imgLook = lookDirection ? lookDirection->GetComponent<ui::Image>() : nullptr;
  joystickImgAnalog = KnobOf(analogLeft.get());
  joystickImgLook = KnobOf(lookDirection.get());
  rectTransform = GetComponent<ui::RectTransform>();
  TakeBase();
}

// The panel coming back (the player got out again) starts from the pose the character has now, with
// both sticks free and centred, so the view never jumps.
void MobileControl2::OnEnable() {
  ResetSticks();
  TakeBase();
}

// A missing camera or player counts as angle 0. Repeat brings the angles into one turn, so a pitch
// of -10 is kept as 350.
void MobileControl2::TakeBase() {
  const float pitch = camLook ? camLook->transform().localEulerAngles().x : 0;
  const float yaw = player ? player->transform().localEulerAngles().y : 0;
  xyBase = {math::Repeat(pitch, 360), math::Repeat(yaw, 360)};
}

void MobileControl2::ResetSticks() {
  toqueAnalogic = toqueLook = false;
  inputVectorAnalogic = inputVectorLook = Vector3::zero();
  if (ui::RectTransform* knob = joystickImgAnalog ? RectOf(&joystickImgAnalog->gameObject()) : nullptr)
    knob->SetAnchoredPosition({0, 0});
  if (ui::RectTransform* knob = joystickImgLook ? RectOf(&joystickImgLook->gameObject()) : nullptr)
    knob->SetAnchoredPosition({0, 0});
}

// Uses the same formula as Update, so the pose does not change when the vector is zeroed. With a
// base of (20, 350) and a look of x 0.25, z 0.5, the pitch goes to 20 - 30 = -10, kept as 350, and
// the yaw to 350 + 45 = 395, kept as 35.
void MobileControl2::RebaseLook() {
  xyBase = {math::Repeat(xyBase.x - kMaxTilt * inputVectorLook.z, 360),
            math::Repeat(xyBase.y + kMaxTurn * inputVectorLook.x, 360)};
  inputVectorLook = Vector3::zero();
}

bool MobileControl2::IsLookSide(float screenX) const {
  return screenX > float(world().app.screenWidth / 2);
}

void MobileControl2::OnPointerDown(ui::PointerEventData& data) {
  // A side already held by a finger ignores further presses, so its stick does not jump to a
  // second finger.
  if (IsLookSide(data.position.x) ? toqueLook : toqueAnalogic) return;
  ui::RectTransform* panel = rectTransform.get();
  if (!panel) return;
  Vector2 local;
  if (!ui::RectTransform::ScreenPointToLocalPointInRectangle(*panel, data.position, local)) return;
  const Vector2 size = panel->sizeDelta();
  const Vector3 scale = panel->transform().localScale();
  // Moves the origin from the panel's middle to its lower left corner, then applies the panel's
  // scale. On a panel 800 wide at scale 2, a local x of 100 becomes (100 + 400) * 2 = 1000.
  const Vector2 p{(local.x + size.x / 2) * scale.x, (local.y + size.y / 2) * scale.y};
  GameObject* background = nullptr;
  if (IsLookSide(p.x)) {
    if (toqueLook) return;
    toqueLook = true;
    // The look vector of the previous gesture is still part of the current pose. Taking the base
    // now absorbs it before OnDrag writes a new vector; with the old base the view would swing
    // back.
    TakeBase();
    background = lookDirection.get();
  } else {
    if (toqueAnalogic) return;
    toqueAnalogic = true;
    background = analogLeft.get();
  }
  if (background) background->transform().SetPosition({p.x, p.y, 0});
  // Has to follow the move of the background, since OnDrag measures the finger relative to it.
  OnDrag(data);
}

// The sticks follow the finger from its first movement.
void MobileControl2::OnInitializePotentialDrag(ui::PointerEventData& data) {
  data.useDragThreshold = false;
}

void MobileControl2::OnDrag(ui::PointerEventData& data) {
  const bool look = IsLookSide(data.position.x);
  ui::RectTransform* background = RectOf(look ? lookDirection.get() : analogLeft.get());
  if (!background) return;
  Vector2 local;
  if (!ui::RectTransform::ScreenPointToLocalPointInRectangle(*background, data.position, local)) return;
  const Vector2 drawn = background->drawnSize();
  const Vector2 set = background->sizeDelta();
  // Both sizes are divisors below.
  if (set.x == 0 || set.y == 0) return;
  // Maps the background's middle to 0 and its edges to -1 and +1. With both sizes 200, a local x
  // of 100 gives u = 0 and a stick x of 1; a local y of 50 gives v = 0.75 and a stick z of 0.5.
  const float u = (local.x - drawn.x / 2) / set.x;
  const float v = (local.y + drawn.y / 2) / set.y;
  const Vector3 stick = ClampToOne({2 * u + 1, 0, 2 * v - 1});
  (look ? inputVectorLook : inputVectorAnalogic) = stick;
  ui::Image* knob = look ? joystickImgLook.get() : joystickImgAnalog.get();
  // At full deflection the knob sits a third of the background's size from the centre: 50 for a
  // size of 150.
  if (ui::RectTransform* r = knob ? RectOf(&knob->gameObject()) : nullptr)
    r->SetAnchoredPosition({stick.x * set.x / kKnobTravel, stick.z * set.y / kKnobTravel});
}

void MobileControl2::OnPointerUp(ui::PointerEventData& data) {
  if (IsLookSide(data.position.x)) {
    toqueLook = false;  // the look vector stays: the view holds still
    return;
  }
  toqueAnalogic = false;
  inputVectorAnalogic = Vector3::zero();
  if (ui::RectTransform* r = joystickImgAnalog ? RectOf(&joystickImgAnalog->gameObject()) : nullptr)
    r->SetAnchoredPosition({0, 0});
}

void MobileControl2::Update() {
  // The pitch is computed from the base and not added up frame by frame, so a still stick holds a
  // still view. Pushing up lowers the angle: base 10 with z at 0.5 gives -20.
  if (GameObject* head = camLook.get())
    head->transform().SetLocalRotation(Quaternion::Euler(xyBase.x - kMaxTilt * inputVectorLook.z, 0, 0));
  GameObject* body = player.get();
  if (!body) return;
  Transform& t = body->transform();
  // The body turns before its forward and right are read, so walking follows this frame's heading.
  t.SetRotation(Quaternion::Euler(0, xyBase.y + kMaxTurn * inputVectorLook.x, 0));
  const Vector3 direction =
      ClampToOne(t.forward() * inputVectorAnalogic.z + t.right() * inputVectorAnalogic.x);
  const float walk = input().GetKey("Left Shift") ? speed * 2 : speed;
  if (CharacterController* cc = charController.get()) cc->SimpleMove(direction * walk);
}

}  // namespace hh
