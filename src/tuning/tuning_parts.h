#pragma once
// What the garage, the loader and the randomiser share about a car's body-part options: the seven
// categories in their fixed order, the object(s) each option switches, and showing one option of a
// category. A record of one option names its object after the category (`Hood`, `WheelFL`, ...);
// PartObjects lists them so one piece of code can switch any category.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "shell/pref_keys.h"
#include "shell/record_field.h"

namespace hh::tuning {

inline constexpr int kCategoryCount = prefkeys::kTuningPartCount;

// Names of the categories in the log and on the garage panel.
inline constexpr std::array<std::string_view, kCategoryCount> kCategoryNames = {
    "FRONT BUMPER", "REAR BUMPER", "SIDE SKIRT", "HOOD", "ROOF", "SPOILER", "WHEELS"};

inline prefkeys::TuningPart PartOf(int category) {
  return static_cast<prefkeys::TuningPart>(category);
}

// Specialised per option record: kMembers holds pointers to its object members.
template <class Option>
struct PartObjects;

// Every object of every option off, then the objects of option `selected` on (none when it is outside
// the category: an empty category or a bad index shows nothing rather than failing).
template <class Option>
void ShowOption(const std::vector<Option>& options, int selected) {
  for (const Option& o : options)
    for (auto member : PartObjects<Option>::kMembers) SetShown(o.*member, false);
  if (selected < 0 || selected >= int(options.size())) return;
  for (auto member : PartObjects<Option>::kMembers) SetShown(options[size_t(selected)].*member, true);
}

// The seven arrays of a car record in category order: f(categoryIndex, array).
template <class Car, class F>
void ForEachCategory(Car& car, F&& f) {
  f(0, car.FrontBumpers);
  f(1, car.RearBumpers);
  f(2, car.SideSkirts);
  f(3, car.Hoods);
  f(4, car.Roofs);
  f(5, car.spoilers);
  f(6, car.Wheels);
}

// The array of one category: f(array); false when the index names no category.
template <class Car, class F>
bool VisitCategory(Car& car, int category, F&& f) {
  bool found = false;
  ForEachCategory(car, [&](int i, auto& options) {
    if (i == category) {
      found = true;
      f(options);
    }
  });
  return found;
}

// The selection fields of a class that shows a car (`FrontBumperSelected` ... `WheelSelected`), in
// category order.
template <class C>
constexpr std::array<int C::*, kCategoryCount> SelectionFields() {
  return {&C::FrontBumperSelected, &C::RearBumperSelected, &C::SideSkirtSelected, &C::HoodSelected,
          &C::RoofSelected,        &C::SpoilerSelected,    &C::WheelSelected};
}

// Shows every category of `car` at the selections held in `self`.
template <class C, class Car>
void ShowAll(const C& self, const Car& car) {
  constexpr auto fields = SelectionFields<C>();
  ForEachCategory(car, [&](int i, const auto& options) { ShowOption(options, self.*fields[size_t(i)]); });
}

// The records a shown-only car carries (the loader's and the randomiser's): the part objects, no price
// and no ownership.
namespace shown {

struct FrontBumperParts {
  Ref<GameObject> FrontBumper;
};
struct RearBumperParts {
  Ref<GameObject> RearBumper;
};
struct SideSkirtParts {
  Ref<GameObject> SideSkirt;
};
struct HoodsParts {
  Ref<GameObject> Hood;
};
struct RoofsParts {
  Ref<GameObject> Roof;
};
struct SpoilersParts {
  Ref<GameObject> Spoiler;
};
struct WheelsParts {
  Ref<GameObject> WheelFR, WheelRR, WheelFL, WheelRL;
};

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

}  // namespace shown

template <>
struct PartObjects<shown::FrontBumperParts> {
  static constexpr std::array kMembers{&shown::FrontBumperParts::FrontBumper};
};
template <>
struct PartObjects<shown::RearBumperParts> {
  static constexpr std::array kMembers{&shown::RearBumperParts::RearBumper};
};
template <>
struct PartObjects<shown::SideSkirtParts> {
  static constexpr std::array kMembers{&shown::SideSkirtParts::SideSkirt};
};
template <>
struct PartObjects<shown::HoodsParts> {
  static constexpr std::array kMembers{&shown::HoodsParts::Hood};
};
template <>
struct PartObjects<shown::RoofsParts> {
  static constexpr std::array kMembers{&shown::RoofsParts::Roof};
};
template <>
struct PartObjects<shown::SpoilersParts> {
  static constexpr std::array kMembers{&shown::SpoilersParts::Spoiler};
};
template <>
struct PartObjects<shown::WheelsParts> {
  using W = shown::WheelsParts;
  static constexpr std::array kMembers{&W::WheelFR, &W::WheelRR, &W::WheelFL, &W::WheelRL};
};

}  // namespace hh::tuning

namespace hh {

template <>
struct RecordMembers<tuning::shown::FrontBumperParts> {
  using P = tuning::shown::FrontBumperParts;
  static constexpr auto kMembers =
      std::make_tuple(RecordMember<P, Ref<GameObject>>{"FrontBumper", &P::FrontBumper});
};
template <>
struct RecordMembers<tuning::shown::RearBumperParts> {
  using P = tuning::shown::RearBumperParts;
  static constexpr auto kMembers =
      std::make_tuple(RecordMember<P, Ref<GameObject>>{"RearBumper", &P::RearBumper});
};
template <>
struct RecordMembers<tuning::shown::SideSkirtParts> {
  using P = tuning::shown::SideSkirtParts;
  static constexpr auto kMembers =
      std::make_tuple(RecordMember<P, Ref<GameObject>>{"SideSkirt", &P::SideSkirt});
};
template <>
struct RecordMembers<tuning::shown::HoodsParts> {
  using P = tuning::shown::HoodsParts;
  static constexpr auto kMembers = std::make_tuple(RecordMember<P, Ref<GameObject>>{"Hood", &P::Hood});
};
template <>
struct RecordMembers<tuning::shown::RoofsParts> {
  using P = tuning::shown::RoofsParts;
  static constexpr auto kMembers = std::make_tuple(RecordMember<P, Ref<GameObject>>{"Roof", &P::Roof});
};
template <>
struct RecordMembers<tuning::shown::SpoilersParts> {
  using P = tuning::shown::SpoilersParts;
  static constexpr auto kMembers = std::make_tuple(RecordMember<P, Ref<GameObject>>{"Spoiler", &P::Spoiler});
};
template <>
struct RecordMembers<tuning::shown::WheelsParts> {
  using P = tuning::shown::WheelsParts;
  using G = Ref<GameObject>;
  static constexpr auto kMembers =
      std::make_tuple(RecordMember<P, G>{"WheelFR", &P::WheelFR}, RecordMember<P, G>{"WheelRR", &P::WheelRR},
                      RecordMember<P, G>{"WheelFL", &P::WheelFL}, RecordMember<P, G>{"WheelRL", &P::WheelRL});
};
template <>
struct RecordMembers<tuning::shown::TuningCars> {
  using C = tuning::shown::TuningCars;
  template <class T>
  using M = RecordMember<C, std::vector<T>>;
  static constexpr auto kMembers = std::make_tuple(
      RecordMember<C, std::string>{"CarName", &C::CarName},
      M<tuning::shown::FrontBumperParts>{"FrontBumpers", &C::FrontBumpers},
      M<tuning::shown::RearBumperParts>{"RearBumpers", &C::RearBumpers},
      M<tuning::shown::SideSkirtParts>{"SideSkirts", &C::SideSkirts},
      M<tuning::shown::HoodsParts>{"Hoods", &C::Hoods}, M<tuning::shown::RoofsParts>{"Roofs", &C::Roofs},
      M<tuning::shown::SpoilersParts>{"spoilers", &C::spoilers},
      M<tuning::shown::WheelsParts>{"Wheels", &C::Wheels});
};

}  // namespace hh
