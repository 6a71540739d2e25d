/*
 * Holds one truck's paint as plain floats, written by the setters and filled from the saved state
 * by LoadColor. Every Update follows the menu's truck number, reloads when it changes, rebuilds
 * the Color fields from the floats and writes them to that truck's materials, so a colour setter
 * needs no further call. ConfirmColor stores the values under the truck's keys; until then a
 * change of truck replaces the body, glass and neon values with the stored ones. The livery goes
 * its own way: it is put on the material and saved when it is picked.
 */
#include "tuning/change_color.h"

#include "platform/core/log.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(ChangeColor) {
  b.field("Mat", &ChangeColor::Mat)
      .field("R", &ChangeColor::R)
      .field("G", &ChangeColor::G)
      .field("B", &ChangeColor::B)
      .field("Glossiness", &ChangeColor::Glossiness)
      .field("Metallic", &ChangeColor::Metallic)
      .field("Paint", &ChangeColor::Paint)
      .field("Livery", &ChangeColor::Livery)
      .field("SelectedLivery", &ChangeColor::SelectedLivery)
      .field("GMat", &ChangeColor::GMat)
      .field("gR", &ChangeColor::gR)
      .field("gG", &ChangeColor::gG)
      .field("gB", &ChangeColor::gB)
      .field("gA", &ChangeColor::gA)
      .field("Glass", &ChangeColor::Glass)
      .field("nR", &ChangeColor::nR)
      .field("nG", &ChangeColor::nG)
      .field("nB", &ChangeColor::nB)
      .field("neon", &ChangeColor::neon)
      .field("w1R", &ChangeColor::w1R)
      .field("w1G", &ChangeColor::w1G)
      .field("w1B", &ChangeColor::w1B)
      .field("w2R", &ChangeColor::w2R)
      .field("w2G", &ChangeColor::w2G)
      .field("w2B", &ChangeColor::w2B)
      .field("Wheel1", &ChangeColor::Wheel1)
      .field("Wheel2", &ChangeColor::Wheel2)
      .field("sR", &ChangeColor::sR)
      .field("sG", &ChangeColor::sG)
      .field("sB", &ChangeColor::sB)
      .field("Smoke", &ChangeColor::Smoke)
      .field("Nmat", &ChangeColor::Nmat)
      .field("w1Mat", &ChangeColor::w1Mat)
      .field("w2Mat", &ChangeColor::w2Mat)
      .field("Smat", &ChangeColor::Smat)
      .field("AuSource", &ChangeColor::AuSource)
      .field("ButtonSound", &ChangeColor::ButtonSound)
      .field("SprayLoadSound", &ChangeColor::SprayLoadSound)
      .field("SectionText", &ChangeColor::SectionText)
      .field("Section", &ChangeColor::Section)
      .field("BodySection", &ChangeColor::BodySection)
      .field("DetailsSection", &ChangeColor::DetailsSection)
      .field("mainMenu", &ChangeColor::mainMenu)
      .field("CarSelected", &ChangeColor::CarSelected)
      .field("PreviousCarSelected", &ChangeColor::PreviousCarSelected)
      .method("PaintStart", &ChangeColor::PaintStart)
      .method("ConfirmColor", &ChangeColor::ConfirmColor)
      .method("NextSection", &ChangeColor::NextSection)
      .method("SetLivery", &ChangeColor::SetLivery)
      .method("SetR", &ChangeColor::SetR)
      .method("SetG", &ChangeColor::SetG)
      .method("SetB", &ChangeColor::SetB)
      .method("SetGloss", &ChangeColor::SetGloss)
      .method("SetMetal", &ChangeColor::SetMetal)
      .method("SetGlassR", &ChangeColor::SetGlassR)
      .method("SetGlassG", &ChangeColor::SetGlassG)
      .method("SetGlassB", &ChangeColor::SetGlassB)
      .method("SetGlassA", &ChangeColor::SetGlassA)
      .method("SetNeonR", &ChangeColor::SetNeonR)
      .method("SetNeonG", &ChangeColor::SetNeonG)
      .method("SetNeonB", &ChangeColor::SetNeonB);
}

namespace {

// The material of a truck in a per-truck list; a truck beyond the list has none.
Material* Of(const std::vector<MaterialPtr>& list, int truck) {
  // Callers test the result, so a truck without an entry, or with an empty one, is skipped.
  return truck >= 0 && truck < int(list.size()) ? list[size_t(truck)].get() : nullptr;
}

}  // namespace

void ChangeColor::Start() {
  // The number is taken before loading because it is part of the keys; without a menu the
  // component's own CarSelected stands.
  if (const MainMenu* m = mainMenu.get()) CarSelected = m->currentVehicleNumber;
  LoadColor();
}

void ChangeColor::Update() {
  if (const MainMenu* m = mainMenu.get()) CarSelected = m->currentVehicleNumber;
  // Loading only on a change keeps values that are not yet confirmed; loading every frame would
  // put the stored ones back over the setters' work.
  if (CarSelected != PreviousCarSelected) {
    PreviousCarSelected = CarSelected;
    LoadColor();
  }
  // Rebuilding comes first, because the materials are given the Color fields and not the floats
  // the setters write.
  RebuildColours();
  ShowOnMaterials();
}

// Gloss and glass opacity pass a default of their own for a truck with nothing saved. The wheel
// and smoke floats are not touched, so they carry over from one truck to the next.
void ChangeColor::LoadColor() {
  using namespace prefkeys;
  const PrefsStore& p = prefs();
  const int t = CarSelected;
  R = p.GetFloat(PaintKey(t, kRedMat));
  G = p.GetFloat(PaintKey(t, kGreenMat));
  B = p.GetFloat(PaintKey(t, kBlueMat));
  Glossiness = p.GetFloat(PaintKey(t, kGlossMat), kDefaultGloss);
  Metallic = p.GetFloat(PaintKey(t, kMetalMat));
  SelectedLivery = p.GetInt(PaintKey(t, kLivery));
  // The pass over the materials in Update writes no texture, so the loaded livery has to be put on
  // here.
  ShowLivery();
  gR = p.GetFloat(PaintKey(t, kGlassR));
  gG = p.GetFloat(PaintKey(t, kGlassG));
  gB = p.GetFloat(PaintKey(t, kGlassB));
  gA = p.GetFloat(PaintKey(t, kGlassA), kDefaultGlassAlpha);
  nR = p.GetFloat(PaintKey(t, kNeonR));
  nG = p.GetFloat(PaintKey(t, kNeonG));
  nB = p.GetFloat(PaintKey(t, kNeonB));
}

// Only the glass takes its opacity from a float; the other colours are built with alpha 1.
void ChangeColor::RebuildColours() {
  Paint = Color(R, G, B, 1);
  Glass = Color(gR, gG, gB, gA);
  Wheel1 = Color(w1R, w1G, w1B, 1);
  Wheel2 = Color(w2R, w2G, w2B, 1);
  neon = Color(nR, nG, nB, 1);
  Smoke = Color(sR, sG, sB, 1);
}

// Kept apart from ShowOnMaterials so that ConfirmColor can put the body paint on without waiting
// for the next Update.
void ChangeColor::ShowBodyPaint() {
  if (Material* m = Of(Mat, CarSelected)) {
    m->SetColor("_Color", Paint);
    m->SetFloat("_Glossiness", Glossiness);
    m->SetFloat("_Metallic", Metallic);
  }
}

void ChangeColor::ShowOnMaterials() {
  ShowBodyPaint();
  if (Material* m = Of(GMat, CarSelected)) m->SetColor("_Color", Glass);
  // The neon, wheel and smoke values on the truck's own materials; smoke keeps its opacity.
  if (Material* m = Of(Nmat, CarSelected)) m->SetColor("_Color", neon);
  if (Material* m = Of(w1Mat, CarSelected)) m->SetColor("_Color", Wheel1);
  if (Material* m = Of(w2Mat, CarSelected)) m->SetColor("_Color", Wheel2);
  if (Material* m = Of(Smat, CarSelected))
    m->SetColor("_TintColor", Color(Smoke.r, Smoke.g, Smoke.b, m->GetColor("_TintColor").a));
}

// A livery index beyond the list (an old save) leaves the body's texture as it is.
void ChangeColor::ShowLivery() {
  // Both a body material and an index inside the list are needed: with 4 liveries, 0 to 3 are
  // applied and 4 changes nothing.
  Material* m = Of(Mat, CarSelected);
  if (m && SelectedLivery >= 0 && SelectedLivery < int(Livery.size()))
    m->SetTexture("_MainTex", Livery[size_t(SelectedLivery)]);
}

// Fetches the audio source that the button sounds use too; Play stays silent while AuSource is
// unset.
void ChangeColor::PaintStart() {
  AuSource = Ref<AudioSource>(GetComponent<AudioSource>());
  Play(SprayLoadSound);
}

// Writes the keys that LoadColor reads, so a value added to one must be added to the other. All
// values go under the truck selected at this moment.
void ChangeColor::ConfirmColor() {
  using namespace prefkeys;
  Play(ButtonSound);
  // A setter may have run since the last Update, so the Color fields are brought up to date before
  // the body is painted.
  RebuildColours();
  ShowBodyPaint();
  PrefsStore& p = prefs();
  const int t = CarSelected;
  p.SetFloat(PaintKey(t, kRedMat), R);
  p.SetFloat(PaintKey(t, kGreenMat), G);
  p.SetFloat(PaintKey(t, kBlueMat), B);
  p.SetFloat(PaintKey(t, kGlossMat), Glossiness);
  p.SetFloat(PaintKey(t, kMetalMat), Metallic);
  p.SetInt(PaintKey(t, kLivery), SelectedLivery);
  p.SetFloat(PaintKey(t, kGlassR), gR);
  p.SetFloat(PaintKey(t, kGlassG), gG);
  p.SetFloat(PaintKey(t, kGlassB), gB);
  p.SetFloat(PaintKey(t, kGlassA), gA);
  p.SetFloat(PaintKey(t, kWheel1R), w1R);
  p.SetFloat(PaintKey(t, kWheel1G), w1G);
  p.SetFloat(PaintKey(t, kWheel1B), w1B);
  p.SetFloat(PaintKey(t, kWheel2R), w2R);
  p.SetFloat(PaintKey(t, kWheel2G), w2G);
  p.SetFloat(PaintKey(t, kWheel2B), w2B);
  p.SetFloat(PaintKey(t, kNeonR), nR);
  p.SetFloat(PaintKey(t, kNeonG), nG);
  p.SetFloat(PaintKey(t, kNeonB), nB);
  p.SetFloat(PaintKey(t, kSmokeR), sR);
  p.SetFloat(PaintKey(t, kSmokeG), sG);
  p.SetFloat(PaintKey(t, kSmokeB), sB);
}

// A rejected index leaves the selection, the texture and the saved number as they were.
void ChangeColor::SetLivery(int n) {
  if (n < 0 || n >= int(Livery.size())) {
    log().Error("ChangeColor: no livery " + std::to_string(n));
    return;
  }
  SelectedLivery = n;
  ShowLivery();
  prefs().SetInt(prefkeys::PaintKey(CarSelected, prefkeys::kLivery), n);
}

void ChangeColor::NextSection() {
  Play(ButtonSound);
  Section += 1;
  // The sections alternate 1, 2, 1: from 2 the step gives 3, which wraps back to 1.
  if (Section == 3) Section = 1;
  const bool body = Section == 1;
  if (ui::Text* t = SectionText.get()) t->text = body ? "Body" : "Details";
  // Both panels are set from the one flag, so showing one goes with hiding the other.
  SetShown(BodySection, body);
  SetShown(DetailsSection, !body);
}

// Does nothing when the source or the clip is missing, so callers need no check of their own.
void ChangeColor::Play(const AudioClipPtr& clip) {
  if (AudioSource* source = AuSource.get(); source && clip) source->PlayOneShot(clip);
}

}  // namespace hh
