#pragma once
// Plain records nested in a behaviour (a truck entry, the menu's widget set) bind as one field: printed
// as "{member: value, ...}", written the same way (members not named keep their value), and their
// references follow a copied hierarchy. A record lists its members in a RecordMembers specialisation.
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/value_text.h"

namespace hh {

template <class R, class M>
struct RecordMember {
  const char* name;
  M R::*ptr;
};

// Specialise with: static constexpr auto kMembers = std::make_tuple(RecordMember<R, T>{"a", &R::a}, ...);
template <class R>
struct RecordMembers;

template <class R>
concept BoundRecord = requires {
  RecordMembers<R>::kMembers;
};

namespace record {

// Splits "a: 1, b: (1, 2), c: [x, y]" at top-level commas.
std::vector<std::string_view> SplitTopLevel(std::string_view s);

}  // namespace record

template <BoundRecord R>
struct FieldTraits<R, void> {
  static constexpr const char* kName = "record";

  static std::string Print(const R& r, const PathResolver* paths) {
    std::string out = "{";
    std::apply(
        [&](const auto&... m) {
          bool first = true;
          ((out += (first ? "" : ", "), first = false, out += m.name, out += ": ",
            out += FieldTraits<std::remove_cvref_t<decltype(r.*(m.ptr))>>::Print(r.*(m.ptr), paths)),
           ...);
        },
        RecordMembers<R>::kMembers);
    return out + "}";
  }

  static bool Parse(R& r, std::string_view s, const PathResolver* paths) {
    s = text::Trim(s);
    if (s.size() < 2 || s.front() != '{' || s.back() != '}') return false;
    R out = r;
    for (std::string_view item : record::SplitTopLevel(s.substr(1, s.size() - 2))) {
      const size_t colon = item.find(':');
      if (colon == std::string_view::npos) return false;
      const std::string_view key = text::Trim(item.substr(0, colon));
      const std::string_view value = text::Trim(item.substr(colon + 1));
      bool found = false, ok = false;
      std::apply(
          [&](const auto&... m) {
            ((!found && key == m.name
                  ? (found = true, ok = FieldTraits<std::remove_cvref_t<decltype(out.*(m.ptr))>>::Parse(
                                       out.*(m.ptr), value, paths))
                  : false),
             ...);
          },
          RecordMembers<R>::kMembers);
      if (!found || !ok) return false;
    }
    r = out;
    return true;
  }

  static void Remap(R& r, const RemapFn& remap) {
    std::apply([&](const auto&... m) { (RemapOne(r.*(m.ptr), remap), ...); }, RecordMembers<R>::kMembers);
  }

 private:
  template <class M>
  static void RemapOne(M& value, const RemapFn& remap) {
    if constexpr (requires { FieldTraits<M>::Remap(value, remap); }) FieldTraits<M>::Remap(value, remap);
  }
};

}  // namespace hh
