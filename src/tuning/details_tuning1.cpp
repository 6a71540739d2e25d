/*
 * Poses one truck's model from six stance values and stores them under keys built from the
 * record's name. Start, and Update on a change of truck, call Load, which reads the values and
 * applies them. The setters change one value and, except for the back height, apply it at once;
 * only Back saves. Offsets and heights are added to the stock positions and rotations are
 * replaced, so applying a value twice gives the same pose as applying it once.
 */
#include "tuning/details_tuning1.h"

#include "shell/pref_keys.h"

namespace hh {

HH_BIND(DetailsTuning1) {
  b.field("car", &DetailsTuning1::car)
      .field("mainMenu", &DetailsTuning1::mainMenu)
      .field("CarSelected", &DetailsTuning1::CarSelected)
      .field("PreviousCarSelected", &DetailsTuning1::PreviousCarSelected)
      .field("AuSource", &DetailsTuning1::AuSource)
      .field("ButtonSound", &DetailsTuning1::ButtonSound)
      .field("FrontCamber", &DetailsTuning1::FrontCamber)
      .field("BackCamber", &DetailsTuning1::BackCamber)
      .field("FrontOffset", &DetailsTuning1::FrontOffset)
      .field("BackOffset", &DetailsTuning1::BackOffset)
      .field("FrontHeight", &DetailsTuning1::FrontHeight)
      .field("BackHeight", &DetailsTuning1::BackHeight)
      .method("SetFrontCamber", &DetailsTuning1::SetFrontCamber)
      .method("SetBackCamber", &DetailsTuning1::SetBackCamber)
      .method("SetFrontOffSet", &DetailsTuning1::SetFrontOffSet)
      .method("SetBackOffSet", &DetailsTuning1::SetBackOffSet)
      .method("SetFrontHeight", &DetailsTuning1::SetFrontHeight)
      .method("SetBackHeight", &DetailsTuning1::SetBackHeight)
      .method("Back", &DetailsTuning1::Back);
}

namespace {

// Replaces the whole local rotation with a turn about the Y axis; an unset wheel is skipped.
void Turn(const Ref<Transform>& wheel, float degrees) {
  if (Transform* t = wheel.get()) t->SetLocalRotation(Quaternion::Euler(0, degrees, 0));
}

// Takes a position in parent space, the space the stock positions are given in.
void Place(const Ref<Transform>& t, Vector3 at) {
  if (Transform* p = t.get()) p->SetLocalPosition(at);
}

}  // namespace

void DetailsTuning1::Start() {
  if (const MainMenu* m = mainMenu.get()) CarSelected = m->currentVehicleNumber;
  // Matching the two numbers here keeps the first Update from loading the same truck again.
  PreviousCarSelected = CarSelected;
  AuSource = Ref<AudioSource>(GetComponent<AudioSource>());
  Load();
}

void DetailsTuning1::Update() {
  if (const MainMenu* m = mainMenu.get()) CarSelected = m->currentVehicleNumber;
  // Values that Back has not saved are lost at this point, since Load overwrites them with the new
  // truck's.
  if (CarSelected != PreviousCarSelected) {
    PreviousCarSelected = CarSelected;
    Load();
  }
}

// Gives null for a number outside the list, which the callers take as nothing to do. The pointer
// leads into the vector, so it must not be kept across a change to car.
DetailsTuning1::Cars* DetailsTuning1::Car() {
  return CarSelected >= 0 && CarSelected < int(car.size()) ? &car[size_t(CarSelected)] : nullptr;
}

// Reads all six values before applying them. Without a record it returns early and the fields keep
// what they held.
void DetailsTuning1::Load() {
  using namespace prefkeys;
  const Cars* c = Car();
  if (!c) return;
  const PrefsStore& p = prefs();
  FrontCamber = p.GetFloat(StanceKey(c->name, kFrontCamber));
  BackCamber = p.GetFloat(StanceKey(c->name, kBackCamber));
  FrontOffset = p.GetFloat(StanceKey(c->name, kFrontOffset));
  BackOffset = p.GetFloat(StanceKey(c->name, kBackOffset));
  FrontHeight = p.GetFloat(StanceKey(c->name, kFrontHeight));
  BackHeight = p.GetFloat(StanceKey(c->name, kBackHeight));
  ApplyFrontCamber();
  ApplyBackCamber();
  ApplyFrontOffset();
  ApplyBackOffset();
  ApplyHeight();
}

// Moves the model but leaves the saved state alone, as the setters below do.
void DetailsTuning1::SetFrontCamber(float v) {
  FrontCamber = v;
  ApplyFrontCamber();
}
void DetailsTuning1::SetBackCamber(float v) {
  BackCamber = v;
  ApplyBackCamber();
}
void DetailsTuning1::SetFrontOffSet(float v) {
  FrontOffset = v;
  ApplyFrontOffset();
}
void DetailsTuning1::SetBackOffSet(float v) {
  BackOffset = v;
  ApplyBackOffset();
}
void DetailsTuning1::SetFrontHeight(float v) {
  FrontHeight = v;
  ApplyHeight();
}
// Kept and saved; no part of the model follows it.
void DetailsTuning1::SetBackHeight(float v) {
  BackHeight = v;
}

// The rotation replaces the wheel's own: camber is an angle from upright, not a turn added each time.
void DetailsTuning1::ApplyFrontCamber() {
  if (const Cars* c = Car()) {
    // The two sides get opposite signs: a value of 5 turns WheelFL by 5 degrees and WheelFR by -5.
    Turn(c->WheelFL, FrontCamber);
    Turn(c->WheelFR, -FrontCamber);
  }
}
void DetailsTuning1::ApplyBackCamber() {
  if (const Cars* c = Car()) {
    Turn(c->WheelRL, BackCamber);
    Turn(c->WheelRR, -BackCamber);
  }
}
void DetailsTuning1::ApplyFrontOffset() {
  if (const Cars* c = Car()) {
    // Counted from the stock position, not the present one: with a stock x of 0.8 and an offset of
    // 0.1, WheelFL lands on 0.9 however often this runs. WheelFR moves the other way, so -0.8
    // becomes -0.9.
    Place(c->WheelFL, c->StockWheelFL + Vector3{FrontOffset, 0, 0});
    Place(c->WheelFR, c->StockWheelFR - Vector3{FrontOffset, 0, 0});
  }
}
void DetailsTuning1::ApplyBackOffset() {
  if (const Cars* c = Car()) {
    Place(c->WheelRL, c->StockWheelRL + Vector3{BackOffset, 0, 0});
    Place(c->WheelRR, c->StockWheelRR - Vector3{BackOffset, 0, 0});
  }
}
// Body and Tuning rise by the same amount, so the part group keeps its place on the body; the
// wheels stay where they are.
void DetailsTuning1::ApplyHeight() {
  if (const Cars* c = Car()) {
    Place(c->Body, c->StockBody + Vector3{0, FrontHeight, 0});
    Place(c->Tuning, c->StockTuning + Vector3{0, FrontHeight, 0});
  }
}

// The sound comes before the record is looked up, so it plays even when there is nothing to save.
// The keys must stay the same as those in Load.
void DetailsTuning1::Back() {
  using namespace prefkeys;
  if (AudioSource* source = AuSource.get(); source && ButtonSound) source->PlayOneShot(ButtonSound);
  const Cars* c = Car();
  if (!c) return;
  PrefsStore& p = prefs();
  p.SetFloat(StanceKey(c->name, kFrontCamber), FrontCamber);
  p.SetFloat(StanceKey(c->name, kBackCamber), BackCamber);
  p.SetFloat(StanceKey(c->name, kFrontOffset), FrontOffset);
  p.SetFloat(StanceKey(c->name, kBackOffset), BackOffset);
  p.SetFloat(StanceKey(c->name, kFrontHeight), FrontHeight);
  p.SetFloat(StanceKey(c->name, kBackHeight), BackHeight);
}

}  // namespace hh
