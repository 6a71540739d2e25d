#pragma once
// The body-part garage of the main menu: previews, sells and fits the options of seven categories on
// the truck the menu shows. Ownership is saved per truck name, the fitted option per truck index.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/main_menu.h"
#include "tuning/tuning_parts.h"

namespace hh {

class TuningController : public Behaviour {
  HH_CLASS(TuningController, Behaviour)

 public:
  // An option of the garage: the part's object(s), its price and whether it is owned. The four wheels
  // of a wheels option are always switched together.
  template <class Shown>
  struct Priced : Shown {
    int Price = 0;
    bool unlocked = false;
  };
  using FrontBumperParts = Priced<tuning::shown::FrontBumperParts>;
  using RearBumperParts = Priced<tuning::shown::RearBumperParts>;
  using SideSkirtParts = Priced<tuning::shown::SideSkirtParts>;
  using HoodsParts = Priced<tuning::shown::HoodsParts>;
  using RoofsParts = Priced<tuning::shown::RoofsParts>;
  using SpoilersParts = Priced<tuning::shown::SpoilersParts>;
  using WheelsParts = Priced<tuning::shown::WheelsParts>;
  // One per truck, in the menu's order; CarName prefixes the truck's ownership keys.
  struct TuningCars {
    std::string CarName;
    std::vector<FrontBumperParts> FrontBumpers;
    std::vector<RearBumperParts> RearBumpers;
    std::vector<SideSkirtParts> SideSkirts;
    std::vector<HoodsParts> Hoods;
    std::vector<RoofsParts> Roofs;
    std::vector<SpoilersParts> spoilers;
    std::vector<WheelsParts> Wheels;
  };

  std::vector<TuningCars> TuningCar;
  Ref<MainMenu> mainMenu;
  Ref<GameObject> colorPanel;  // hidden when a category opens
  Ref<GameObject> butonlar;    // part-navigation buttons, shown when a category opens
  int reklamsayisi = 0;        // garage actions counted for the advertisement hook
  int TuningCarSelected = 0;
  int PreviousTuningCarSelected = 0;
  int CategorySelected = 0;
  std::vector<Ref<ui::Image>> CategoryImage;  // only its length counts: the number of categories
  int FrontBumperSelected = 0;
  int RearBumperSelected = 0;
  int SideSkirtSelected = 0;
  int HoodSelected = 0;
  int RoofSelected = 0;
  int SpoilerSelected = 0;
  int WheelSelected = 0;
  int Money = 5000;  // "GameScore" as read in the latest frame
  Ref<ui::Text> Locked;
  Ref<ui::Text> PartPrice;
  Ref<GameObject> Buy;
  Ref<GameObject> Fit;
  Ref<GameObject> NotMoney;
  Ref<Behaviour> Blur;  // screen effect behind the not-enough-money panel
  Ref<AudioSource> AuSource;
  AudioClipPtr ButtonSound;
  AudioClipPtr BuySound;
  AudioClipPtr NotMoneySound;
  std::vector<AudioClipPtr> FitSound;
  int FSTP = 0;  // next fitting sound

  void Start() override;
  void Update() override;

  void OpenCategoryImage(int currentCategoryIndex);
  void NextTuningCategory();
  void PreviousTuningCategory();
  void NextTuningPart();
  void PreviousTuningPart();
  void BuyPart();
  void SelectTuningPart();
  void Back();
  void NotMoneyBack();

  void Load();
  void ShowParts();

 private:
  TuningCars* Car();
  int& Selection(int category);
  int OptionCount(int category);
  void Play(const AudioClipPtr& clip);
  void AdvertisementHook();
  void ShowOpenCategoryState();
  void LoadCategory(const TuningCars& car, int category, auto& options);
  void CheckCatalogue();

  int warnedTruck_ = -1;      // the truck last reported as missing from the catalogue
  int scratchSelection_ = 0;  // what Selection() hands out for a category that does not exist
};

namespace tuning {

// A priced option switches the objects of the option it extends.
template <class Shown>
struct PartObjects<TuningController::Priced<Shown>> : PartObjects<Shown> {};

}  // namespace tuning

template <class Shown>
struct RecordMembers<TuningController::Priced<Shown>> {
  using P = TuningController::Priced<Shown>;
  static constexpr auto kMembers = std::tuple_cat(
      RecordMembers<Shown>::kMembers, std::make_tuple(RecordMember<P, int>{"Price", &P::Price},
                                                      RecordMember<P, bool>{"unlocked", &P::unlocked}));
};

template <>
struct RecordMembers<TuningController::TuningCars> {
  using C = TuningController::TuningCars;
  template <class T>
  using M = RecordMember<C, std::vector<T>>;
  using T = TuningController;
  static constexpr auto kMembers =
      std::make_tuple(RecordMember<C, std::string>{"CarName", &C::CarName},
                      M<T::FrontBumperParts>{"FrontBumpers", &C::FrontBumpers},
                      M<T::RearBumperParts>{"RearBumpers", &C::RearBumpers},
                      M<T::SideSkirtParts>{"SideSkirts", &C::SideSkirts},
                      M<T::HoodsParts>{"Hoods", &C::Hoods}, M<T::RoofsParts>{"Roofs", &C::Roofs},
                      M<T::SpoilersParts>{"spoilers", &C::spoilers}, M<T::WheelsParts>{"Wheels", &C::Wheels});
};

}  // namespace hh
