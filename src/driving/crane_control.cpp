/*
 * Turns four lever positions and two toggles into crane poses, once per frame. Update has
 * CheckInput copy the levers into fields, then ProcessMovement hands those copies to DriveJoint
 * along with the stored joint angles, and swings legs and jaws towards the side their flags ask
 * for. The angles and flags are the state that lasts between frames. OpenAyak, closeKanca and
 * ResetAllAyak change only that state, and the legs and jaws follow in later updates.
 */
#include "driving/crane_control.h"

#include "driving/machine_joint.h"
#include "platform/core/time.h"

namespace hh {

using machine::Axis;
using machine::Clamp;

HH_BIND(CraneControl) {
  b.field("ilKolSlider", &CraneControl::ilKolSlider);
  b.field("ikinciKolSlider", &CraneControl::ikinciKolSlider);
  b.field("basePlatformSlider", &CraneControl::basePlatformSlider);
  b.field("kancaRotateKolSlider", &CraneControl::kancaRotateKolSlider);
  b.field("ilKol", &CraneControl::ilKol);
  b.field("ikinciKol", &CraneControl::ikinciKol);
  b.field("basePlatform", &CraneControl::basePlatform);
  b.field("kancaRotate", &CraneControl::kancaRotate);
  b.field("arkasolayak", &CraneControl::arkasolayak);
  b.field("arkasagayak", &CraneControl::arkasagayak);
  b.field("onplatform", &CraneControl::onplatform);
  b.field("kancaKol1", &CraneControl::kancaKol1);
  b.field("kancaKol2", &CraneControl::kancaKol2);
  b.field("ilKolSliderValue", &CraneControl::ilKolSliderValue);
  b.field("SecondikinciKolSliderValue", &CraneControl::SecondikinciKolSliderValue);
  b.field("basePlatformSliderValue", &CraneControl::basePlatformSliderValue);
  b.field("kancaRotateSliderValue", &CraneControl::kancaRotateSliderValue);
  // Sets the pace of both ilKol and kancaRotate. The name holds a dotless ı, as kancakapalı does,
  // and typing a plain i gives a different identifier.
  b.field("grayderyukarıPlatformTurnRate", &CraneControl::grayderyukarıPlatformTurnRate);
  b.field("ikinciKolTurnRate", &CraneControl::ikinciKolTurnRate);
  b.field("basePlatformTurnRate", &CraneControl::basePlatformTurnRate);
  b.field("ilKolXRot", &CraneControl::ilKolXRot);
  b.field("ilKolXRotMin", &CraneControl::ilKolXRotMin);
  b.field("ilKolXRotMax", &CraneControl::ilKolXRotMax);
  b.field("ikinciKolXRot", &CraneControl::ikinciKolXRot);
  b.field("ikinciKolXRotMin", &CraneControl::ikinciKolXRotMin);
  b.field("ikinciKolXRotMax", &CraneControl::ikinciKolXRotMax);
  b.field("basePlatformArmXRot", &CraneControl::basePlatformArmXRot);
  b.field("basePlatformXRotMin", &CraneControl::basePlatformXRotMin);
  b.field("basePlatformXRotMax", &CraneControl::basePlatformXRotMax);
  b.field("kancaRotateXRot", &CraneControl::kancaRotateXRot);
  b.field("kancaRotateRotMin", &CraneControl::kancaRotateRotMin);
  b.field("kancaRotateRotMax", &CraneControl::kancaRotateRotMax);
  b.field("ayakactv", &CraneControl::ayakactv);
  b.field("ayakbuton", &CraneControl::ayakbuton);
  b.field("ayakspeed", &CraneControl::ayakspeed);
  b.field("ayakRot", &CraneControl::ayakRot);
  b.field("kancakapalı", &CraneControl::kancakapalı);
  b.field("kancabuton", &CraneControl::kancabuton);
  b.field("kancaSpeed", &CraneControl::kancaSpeed);
  b.field("kancaRot1", &CraneControl::kancaRot1);
  b.field("kancaRot2", &CraneControl::kancaRot2);
  b.field("piston1Pos", &CraneControl::piston1Pos);
  b.field("piston1Target", &CraneControl::piston1Target);
  b.field("piston2Pos", &CraneControl::piston2Pos);
  b.field("piston2Target", &CraneControl::piston2Target);
  b.field("SOLpiston1Pos", &CraneControl::SOLpiston1Pos);
  b.field("SOLpiston1Target", &CraneControl::SOLpiston1Target);
  b.field("SOLpiston2Pos", &CraneControl::SOLpiston2Pos);
  b.field("SOLpiston2Target", &CraneControl::SOLpiston2Target);
  b.field("USTpiston1Pos", &CraneControl::USTpiston1Pos);
  b.field("USTpiston1Target", &CraneControl::USTpiston1Target);
  b.field("USTpiston2Pos", &CraneControl::USTpiston2Pos);
  b.field("USTpiston2Target", &CraneControl::USTpiston2Target);
  b.method("CheckInput", &CraneControl::CheckInput);
  b.method("ProcessMovement", &CraneControl::ProcessMovement);
  b.method("ResetSliders", &CraneControl::ResetSliders);
  b.method("OpenAyak", &CraneControl::OpenAyak);
  b.method("closeKanca", &CraneControl::closeKanca);
  b.method("ResetAllAyak", &CraneControl::ResetAllAyak);
  b.method("SAGpiston1Ayarla", &CraneControl::SAGpiston1Ayarla);
  b.method("SOLpiston1Ayarla", &CraneControl::SOLpiston1Ayarla);
  b.method("USTpiston1Ayarla", &CraneControl::USTpiston1Ayarla);
}

void CraneControl::Start() {
  for (const Ref<ui::Slider>* lever :
       {&ilKolSlider, &ikinciKolSlider, &basePlatformSlider, &kancaRotateKolSlider})
    machine::PrepareLever(*lever);
}

void CraneControl::Update() {
  CheckInput();
  ProcessMovement();
}

// Must run before ProcessMovement, which reads only these copies; otherwise the joints would
// answer to the levers of the frame before. A value written to these fields from outside lasts
// until the next call.
void CraneControl::CheckInput() {
  ilKolSliderValue = machine::LeverValue(ilKolSlider);
  SecondikinciKolSliderValue = machine::LeverValue(ikinciKolSlider);
  basePlatformSliderValue = machine::LeverValue(basePlatformSlider);
  kancaRotateSliderValue = machine::LeverValue(kancaRotateKolSlider);
}

void CraneControl::ProcessMovement() {
  // Both cylinder pairs are aimed only when DriveJoint returns true for this arm. They come after
  // the call because aiming uses world positions, which can change as the arm turns.
  if (machine::DriveJoint(ilKolXRot, ilKolSliderValue, grayderyukarıPlatformTurnRate, ilKolXRotMin,
                          ilKolXRotMax, ilKol.get(), Axis::X)) {
    SAGpiston1Ayarla();
    SOLpiston1Ayarla();
  }
  // The hook rotator shares the first arm's rate.
  machine::DriveJoint(kancaRotateXRot, kancaRotateSliderValue, grayderyukarıPlatformTurnRate,
                      kancaRotateRotMin, kancaRotateRotMax, kancaRotate.get(), Axis::Y);
  // The limits hold for ikinciKolXRot as stored, before the negation that the last argument asks
  // for.
  if (machine::DriveJoint(ikinciKolXRot, SecondikinciKolSliderValue, ikinciKolTurnRate, ikinciKolXRotMin,
                          ikinciKolXRotMax, ikinciKol.get(), Axis::X, true))
    USTpiston1Ayarla();
  machine::DriveJoint(basePlatformArmXRot, basePlatformSliderValue, basePlatformTurnRate, basePlatformXRotMin,
                      basePlatformXRotMax, basePlatform.get(), Axis::Y);
  const float dt = time().deltaTime;  // scaled: legs and jaws stand still while paused
  MoveLegs(dt);
  MoveJaws(dt);
}

// Written every frame, moving or not.
void CraneControl::MoveLegs(float dt) {
  // With the default speed of 5, a frame of 0.02 s moves the angle by 0.1 degrees, and the full
  // way from -15 to 30 takes 9 seconds. The clamp ends the swing, so the flag can stay set.
  ayakRot = Clamp(ayakRot + (ayakactv ? ayakspeed : -ayakspeed) * dt, kAyakMin, kAyakMax);
  if (Transform* leg = arkasolayak.get()) machine::SetLocalAxis(*leg, Axis::Z, ayakRot);
  // The two legs share one angle with opposite signs, so a single stored value keeps them in step.
  if (Transform* leg = arkasagayak.get()) machine::SetLocalAxis(*leg, Axis::Z, -ayakRot);
  if (Transform* front = onplatform.get()) machine::SetLocalAxis(*front, Axis::X, ayakRot);
  ayakbuton = ayakactv;
}

void CraneControl::MoveJaws(float dt) {
  const float step = (kancakapalı ? kancaSpeed : -kancaSpeed) * dt;
  kancaRot1 = Clamp(kancaRot1 + step, kKanca1Min, kKanca1Max);
  // This range starts at 180, so the default kancaRot2 of 0 is lifted to 180 on the first update.
  // After that both jaws take the same step over different ranges: 65 degrees for the first and 60
  // for this one, or 13 and 12 seconds at speed 5.
  kancaRot2 = Clamp(kancaRot2 + step, kKanca2Min, kKanca2Max);
  if (Transform* jaw = kancaKol1.get()) machine::SetLocalAxis(*jaw, Axis::Z, -kancaRot1);
  if (Transform* jaw = kancaKol2.get()) machine::SetLocalAxis(*jaw, Axis::Z, kancaRot2);
  kancabuton = kancakapalı;
}

// Joint angles are not passed, so the arms keep the pose they have. Each cached value goes along
// with its slider, since ProcessMovement reads the cache.
void CraneControl::ResetSliders() {
  machine::ZeroLever(ilKolSlider, ilKolSliderValue);
  machine::ZeroLever(ikinciKolSlider, SecondikinciKolSliderValue);
  machine::ZeroLever(basePlatformSlider, basePlatformSliderValue);
  machine::ZeroLever(kancaRotateKolSlider, kancaRotateSliderValue);
}

// The toggles read what the crane did in the last step, so two presses in one frame act once.
void CraneControl::OpenAyak() {
  ayakactv = !ayakbuton;
}
void CraneControl::closeKanca() {
  kancakapalı = !kancabuton;
}

void CraneControl::ResetAllAyak() {
  ilKolXRot = 0;
  basePlatformArmXRot = 0;
  ikinciKolXRot = 0;
  ayakactv = false;
  ayakRot = 0.005f;
  kancakapalı = false;
}

void CraneControl::OrientHydraulicCylinder(Transform* cylinder1, Transform* cylinder1Target,
                                           Transform* cylinder2, Transform* cylinder2Target) {
  // The first half passes its own forward, read before it turns, so its new pose can depend on the
  // one it had; the second half takes its target's forward instead.
  if (cylinder1 && cylinder1Target) cylinder1->LookAt(cylinder1Target->position(), cylinder1->forward());
  if (cylinder2 && cylinder2Target)
    cylinder2->LookAt(cylinder2Target->position(), cylinder2Target->forward());
}

void CraneControl::SAGpiston1Ayarla() {
  OrientHydraulicCylinder(piston1Pos.get(), piston1Target.get(), piston2Pos.get(), piston2Target.get());
}
void CraneControl::SOLpiston1Ayarla() {
  OrientHydraulicCylinder(SOLpiston1Pos.get(), SOLpiston1Target.get(), SOLpiston2Pos.get(),
                          SOLpiston2Target.get());
}
void CraneControl::USTpiston1Ayarla() {
  OrientHydraulicCylinder(USTpiston1Pos.get(), USTpiston1Target.get(), USTpiston2Pos.get(),
                          USTpiston2Target.get());
}

}  // namespace hh
