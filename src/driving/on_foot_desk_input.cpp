/*
 * Each frame the keys, the gamepad and the captured mouse are summed into the walk and look
 * vectors of the linked control, each vector being left alone while its touch flag is set. The
 * walk vector is written anew each time, whereas the look vector accumulates turns in units of
 * stick deflection and is folded into the base when it grows long. Pointer capture is settled at
 * the end of Update, so Look works with the capture state of the frame before.
 */
#include "driving/on_foot_desk_input.h"

#include "driving/mobile_control2.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/key_alternatives.h"
#include "platform/input/sdl/gamepad.h"
#include "platform/ui/text.h"
#include "shell/pref_keys.h"

namespace hh {

namespace {

constexpr float kTurnPerDeflection = 180;  // degrees of yaw and pitch at full look deflection,
constexpr float kTiltPerDeflection = 60;   // as the look stick reads them
// Past this deflection the look is folded into the base, so the vector never reaches its limit.
constexpr float kFoldAt = 0.5f;

float Axis(const Input& in, const std::string& minus, const std::string& plus) {
  return (AnyKeyHeld(in, plus) ? 1.0f : 0.0f) - (AnyKeyHeld(in, minus) ? 1.0f : 0.0f);
}

// Brings an angle into the range above -180 up to 180, so 350 becomes -10 and can be held against
// a limit either side of level.
float Signed(float degrees) {
  const float d = math::Repeat(degrees, 360);
  return d > 180 ? d - 360 : d;
}

}  // namespace

HH_BIND(OnFootDeskInput) {
  b.field("control", &OnFootDeskInput::control);
  b.field("forwardKeys", &OnFootDeskInput::forwardKeys);
  b.field("backKeys", &OnFootDeskInput::backKeys);
  b.field("leftKeys", &OnFootDeskInput::leftKeys);
  b.field("rightKeys", &OnFootDeskInput::rightKeys);
  b.field("turnLeftKeys", &OnFootDeskInput::turnLeftKeys);
  b.field("turnRightKeys", &OnFootDeskInput::turnRightKeys);
  b.field("mouseDegreesPerPixel", &OnFootDeskInput::mouseDegreesPerPixel);
  b.field("padDegreesPerSecond", &OnFootDeskInput::padDegreesPerSecond);
  b.field("keyDegreesPerSecond", &OnFootDeskInput::keyDegreesPerSecond);
  b.field("maxPitch", &OnFootDeskInput::maxPitch);
  b.field("mouseLooks", &OnFootDeskInput::mouseLooks);
  b.field("mouseModeLabel", &OnFootDeskInput::mouseModeLabel);
  b.method("ToggleMouse", &OnFootDeskInput::ToggleMouse);
}

void OnFootDeskInput::Start() {
  mouseLooks = prefkeys::Read(prefs(), prefkeys::kOnFootMouseLooks) != 0;
  ShowMouseMode();
}

void OnFootDeskInput::ToggleMouse() {
  mouseLooks = !mouseLooks;
  prefkeys::Write(prefs(), prefkeys::kOnFootMouseLooks, mouseLooks ? 1 : 0);
  ShowMouseMode();
}

void OnFootDeskInput::ShowMouseMode() {
  if (ui::Text* label = mouseModeLabel.get()) label->text = mouseLooks ? "MOUSE: LOOK" : "MOUSE: STICKS";
}

void OnFootDeskInput::Update() {
  MobileControl2* c = control.get();
  if (!c) return;
  if (!c->toqueAnalogic) Walk(*c);
  if (!c->toqueLook) Look(*c);
  // Paused, the pointer is the player's again for the menus.
  captured_ = mouseLooks && time().timeScale > 0;
  input().SetPointerCapture(captured_);
}

// Update no longer runs once disabled, so the pointer has to be released here.
void OnFootDeskInput::OnDisable() {
  captured_ = false;
  input().SetPointerCapture(false);
}

void OnFootDeskInput::Walk(MobileControl2& c) {
  const Input& in = input();
  const Vector2 pad = ReadGamepad(world()).leftStick;
  const Vector3 v{Axis(in, leftKeys, rightKeys) + pad.x, 0, Axis(in, backKeys, forwardKeys) + pad.y};
  // Limits the length, not each axis: forward and right together give (1, 0, 1), which shrinks to
  // about 0.71 on both, so a diagonal is no faster.
  c.inputVectorAnalogic = Vector3::ClampMagnitude(v, 1);
}

void OnFootDeskInput::Look(MobileControl2& c) {
  const Input& in = input();
  const float dt = time().deltaTime;
  Vector2 turn = ReadGamepad(world()).rightStick * (padDegreesPerSecond * dt);
  turn.x += Axis(in, turnLeftKeys, turnRightKeys) * keyDegreesPerSecond * dt;
  // Mouse movement is already the distance for this frame, so unlike the stick and key rates it is
  // not scaled by time.
  if (captured_) turn += in.mouseDelta() * mouseDegreesPerPixel;
  if (turn.sqrMagnitude() == 0) return;
  Vector3& look = c.inputVectorLook;
  look.x += turn.x / kTurnPerDeflection;
  look.z += turn.y / kTiltPerDeflection;
  // Up and down stop at maxPitch from level.
  const float pitch = Signed(c.xyBase.x - kTiltPerDeflection * look.z);
  const float kept = math::Clamp(pitch, -maxPitch, maxPitch);
  // Gives back only the excess: with a base pitch of 70 and look.z at -0.25 the pitch is 85, so 5
  // / 60 is added and it ends at 80.
  look.z += (pitch - kept) / kTiltPerDeflection;
  if (look.magnitude() > kFoldAt) c.RebaseLook();
}

}  // namespace hh
