/*
 * Runs the garage between the saved state and a previewed truck. Load fills the unlocked flags and
 * the selections from the preferences, the part buttons move a selection and redraw, and only
 * SelectTuningPart saves it as fitted. Each Update follows the menu to another truck, rereads the
 * money and refreshes the price and the Buy or Fit button, so stepping to another option needs no
 * label update of its own. Work on a truck goes through Car(), which gives null for one the
 * catalogue lacks.
 */
#include "tuning/tuning_controller.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace hh {

HH_BIND(TuningController) {
  b.field("TuningCar", &TuningController::TuningCar)
      .field("mainMenu", &TuningController::mainMenu)
      .field("colorPanel", &TuningController::colorPanel)
      .field("butonlar", &TuningController::butonlar)
      .field("reklamsayisi", &TuningController::reklamsayisi)
      .field("TuningCarSelected", &TuningController::TuningCarSelected)
      .field("PreviousTuningCarSelected", &TuningController::PreviousTuningCarSelected)
      .field("CategorySelected", &TuningController::CategorySelected)
      .field("CategoryImage", &TuningController::CategoryImage)
      .field("FrontBumperSelected", &TuningController::FrontBumperSelected)
      .field("RearBumperSelected", &TuningController::RearBumperSelected)
      .field("SideSkirtSelected", &TuningController::SideSkirtSelected)
      .field("HoodSelected", &TuningController::HoodSelected)
      .field("RoofSelected", &TuningController::RoofSelected)
      .field("SpoilerSelected", &TuningController::SpoilerSelected)
      .field("WheelSelected", &TuningController::WheelSelected)
      .field("Money", &TuningController::Money)
      .field("Locked", &TuningController::Locked)
      .field("PartPrice", &TuningController::PartPrice)
      .field("Buy", &TuningController::Buy)
      .field("Fit", &TuningController::Fit)
      .field("NotMoney", &TuningController::NotMoney)
      .field("Blur", &TuningController::Blur)
      .field("AuSource", &TuningController::AuSource)
      .field("ButtonSound", &TuningController::ButtonSound)
      .field("BuySound", &TuningController::BuySound)
      .field("NotMoneySound", &TuningController::NotMoneySound)
      .field("FitSound", &TuningController::FitSound)
      .field("FSTP", &TuningController::FSTP)
      .method("OpenCategoryImage", &TuningController::OpenCategoryImage)
      .method("NextTuningCategory", &TuningController::NextTuningCategory)
      .method("PreviousTuningCategory", &TuningController::PreviousTuningCategory)
      .method("NextTuningPart", &TuningController::NextTuningPart)
      .method("PreviousTuningPart", &TuningController::PreviousTuningPart)
      .method("BuyPart", &TuningController::BuyPart)
      .method("SelectTuningPart", &TuningController::SelectTuningPart)
      .method("Back", &TuningController::Back)
      .method("NotMoneyBack", &TuningController::NotMoneyBack);
}

namespace {

constexpr int kAdvertEvery = 10;

// Without a menu the caller's own index comes back, so the garage stays on the truck it had.
int TruckOnShow(const Ref<MainMenu>& menu, int fallback) {
  const MainMenu* m = menu.get();
  return m ? m->currentVehicleNumber : fallback;
}

// Runs every frame for the labels, so an unchanged text is left alone rather than assigned again.
void SetText(const Ref<ui::Text>& label, std::string_view text) {
  if (ui::Text* t = label.get(); t && t->text != text) t->text = std::string(text);
}

}  // namespace

void TuningController::Start() {
  reklamsayisi = 0;
  // Setting both alike keeps the first Update from taking the starting truck for a change and
  // loading it twice. This must precede Load, which works on TuningCarSelected.
  TuningCarSelected = PreviousTuningCarSelected = TruckOnShow(mainMenu, TuningCarSelected);
  AuSource = Ref<AudioSource>(GetComponent<AudioSource>());
  Load();
  ShowParts();
}

void TuningController::Update() {
  TuningCarSelected = TruckOnShow(mainMenu, TuningCarSelected);
  // Reload before the labels are refreshed below, or they would describe the new truck with the
  // selections of the old one.
  if (TuningCarSelected != PreviousTuningCarSelected) {
    PreviousTuningCarSelected = TuningCarSelected;
    Load();
  }
  // Rereading each frame picks up money earned or spent elsewhere; BuyPart relies on this value.
  Money = prefkeys::Read(prefs(), prefkeys::kGameScore);
  ShowOpenCategoryState();
}

// Price, ownership and the Buy or Fit button for the option shown in the open category.
void TuningController::ShowOpenCategoryState() {
  TuningCars* car = Car();
  if (!car) return;
  const int shown = Selection(CategorySelected);
  tuning::VisitCategory(*car, CategorySelected, [&](auto& options) {
    // An empty category has no option to describe, whatever the selection; the labels and buttons
    // then keep their last state.
    if (shown < 0 || shown >= int(options.size())) return;
    const auto& option = options[size_t(shown)];
    if (!option.unlocked) {
      SetText(Locked, "Locked");
      // Short enough to stay in the string's own buffer: no allocation per frame.
      SetText(PartPrice, std::to_string(option.Price) + " $");
    } else {
      SetText(Locked, "Owned");
      SetText(PartPrice, "");
    }
    SetShown(Buy, !option.unlocked);
    SetShown(Fit, option.unlocked);
  });
}

void TuningController::OpenCategoryImage(int currentCategoryIndex) {
  Play(ButtonSound);
  SetShown(butonlar, true);
  CategorySelected = currentCategoryIndex;
  SetShown(colorPanel, false);
  AdvertisementHook();
  log().Info("CATOGORYYY" + std::to_string(currentCategoryIndex));
}

// Each category keeps its own selection, so parts previewed in the others stay on the truck. With
// seven images, category 6 is followed by 0.
void TuningController::NextTuningCategory() {
  Play(ButtonSound);
  CategorySelected += 1;
  if (CategorySelected >= int(CategoryImage.size())) CategorySelected = 0;
}

void TuningController::PreviousTuningCategory() {
  Play(ButtonSound);
  if (CategorySelected == 0)
    CategorySelected = int(CategoryImage.size()) - 1;
  else
    CategorySelected -= 1;
}

void TuningController::NextTuningPart() {
  Play(ButtonSound);
  AdvertisementHook();
  // A reference into the category's own field, so the step is already stored when ShowParts reads
  // it. With three options it runs 0, 1, 2, 0.
  int& shown = Selection(CategorySelected);
  shown += 1;
  if (shown >= OptionCount(CategorySelected)) shown = 0;
  ShowParts();
}

void TuningController::PreviousTuningPart() {
  Play(ButtonSound);
  AdvertisementHook();
  int& shown = Selection(CategorySelected);
  shown -= 1;
  // Stepping back from 0 among three options gives 2. In an empty category it gives -1, for which
  // ShowOption shows nothing.
  if (shown < 0) shown = OptionCount(CategorySelected) - 1;
  ShowParts();
}

// Buying does not fit the part: the truck's saved selection changes only in SelectTuningPart.
void TuningController::BuyPart() {
  AdvertisementHook();
  TuningCars* car = Car();
  if (!car) return;
  const int shown = Selection(CategorySelected);
  tuning::VisitCategory(*car, CategorySelected, [&](auto& options) {
    if (shown < 0 || shown >= int(options.size())) return;
    auto& option = options[size_t(shown)];
    // Too little money ends here, before the score, the flag or the ownership key is touched. A
    // price of 500 passes with 500 and leaves 0.
    if (Money < option.Price) {
      SetShown(NotMoney, true);
      if (Behaviour* blur = Blur.get()) blur->SetEnabled(true);
      Play(NotMoneySound);
      return;
    }
    // The money read this frame, as the garage shows it; equal to the price is enough.
    Money -= option.Price;
    prefkeys::Write(prefs(), prefkeys::kGameScore, Money);
    option.unlocked = true;
    // The flag above serves the running garage, but Load overwrites it from this key, so a
    // purchase lasts only because both are set.
    prefs().SetInt(prefkeys::TuningOwnedKey(car->CarName, tuning::PartOf(CategorySelected), shown), 1);
    SetShown(Buy, false);
    SetShown(Fit, true);
    Play(BuySound);
  });
}

void TuningController::SelectTuningPart() {
  AdvertisementHook();
  if (!FitSound.empty()) {
    // FSTP is a bound field and may hold a value outside the list, so it is checked before
    // indexing. Three sounds play in the order 0, 1, 2, 0.
    if (FSTP < 0 || FSTP >= int(FitSound.size())) FSTP = 0;
    Play(FitSound[size_t(FSTP)]);
    FSTP += 1;
    if (FSTP >= int(FitSound.size())) FSTP = 0;
  }
  // PartOf is a bare cast, so a category out of range must stop here before it reaches a key.
  if (CategorySelected < 0 || CategorySelected >= tuning::kCategoryCount) return;
  prefs().SetInt(prefkeys::TuningSelectedKey(TuningCarSelected, tuning::PartOf(CategorySelected)),
                 Selection(CategorySelected));
}

// Load takes the selections from the preferences again, so parts that were previewed but not
// fitted give way to the fitted ones.
void TuningController::Back() {
  Play(ButtonSound);
  Load();
}

void TuningController::NotMoneyBack() {
  Play(ButtonSound);
  if (Behaviour* blur = Blur.get()) blur->SetEnabled(false);
}

// Ownership is refreshed for every option, and only a stored 1 counts as owned; the fitted option
// is then checked against the list before it becomes the selection.
void TuningController::LoadCategory(const TuningCars& car, int category, auto& options) {
  const prefkeys::TuningPart part = tuning::PartOf(category);
  for (size_t i = 0; i < options.size(); ++i)
    options[i].unlocked = prefs().GetInt(prefkeys::TuningOwnedKey(car.CarName, part, int(i))) == 1;
  const std::string key = prefkeys::TuningSelectedKey(TuningCarSelected, part);
  int stored = prefs().GetInt(key);
  // A damaged or outdated save may name an option the catalogue no longer has: show the first.
  if (stored < 0 || stored >= int(options.size())) {
    log().Error("TuningController: " + key + " holds " + std::to_string(stored) + ", beyond the " +
                std::to_string(options.size()) + " options; showing option 0");
    stored = 0;
  }
  Selection(category) = stored;
}

void TuningController::Load() {
  TuningCars* car = Car();
  // For a truck without an entry the selections stay as they were and no part is switched.
  if (!car) return;
  tuning::ForEachCategory(*car, [&](int category, auto& options) { LoadCategory(*car, category, options); });
  ShowParts();
}

void TuningController::ShowParts() {
  if (const TuningCars* car = Car()) tuning::ShowAll(*this, *car);
}

// The pointer leads into the TuningCar vector, so it holds only until that vector is resized;
// callers fetch it anew each time.
TuningController::TuningCars* TuningController::Car() {
  if (TuningCarSelected >= 0 && TuningCarSelected < int(TuningCar.size()))
    return &TuningCar[size_t(TuningCarSelected)];
  CheckCatalogue();
  return nullptr;
}

// A menu truck without a catalogue entry gets no garage; said once per truck, not every frame.
void TuningController::CheckCatalogue() {
  // Update asks for the car every frame, so without this test a missing truck would fill the log.
  if (warnedTruck_ == TuningCarSelected) return;
  warnedTruck_ = TuningCarSelected;
  log().Error("TuningController: no catalogue entry for truck " + std::to_string(TuningCarSelected));
}

int& TuningController::Selection(int category) {
  static constexpr auto kFields = tuning::SelectionFields<TuningController>();
  if (category < 0 || category >= tuning::kCategoryCount) {
    // Reset on each call, so a step made in a category that does not exist is forgotten and never
    // reaches a real selection.
    scratchSelection_ = 0;
    return scratchSelection_;
  }
  return this->*kFields[size_t(category)];
}

// Gives 0 both for a truck without an entry and for an unknown category, since the visitor then
// never runs.
int TuningController::OptionCount(int category) {
  int count = 0;
  if (TuningCars* car = Car())
    tuning::VisitCategory(*car, category, [&](auto& options) { count = int(options.size()); });
  return count;
}

void TuningController::Play(const AudioClipPtr& clip) {
  if (AudioSource* source = AuSource.get(); source && clip) source->PlayOneShot(clip);
}

// Tests before counting, so the first action after Start triggers it, then the 11th and the 21st.
// The count goes up even when there is no menu to call.
void TuningController::AdvertisementHook() {
  if (reklamsayisi % kAdvertEvery == 0)
    if (MainMenu* menu = mainMenu.get()) menu->ReklamGoster();
  reklamsayisi += 1;
}

}  // namespace hh
