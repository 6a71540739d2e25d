#pragma once
// Fields that hold shared assets (materials, textures, meshes): shown by the asset's name, "null" when
// empty. Assets have no hierarchy path, so by name a field can only be cleared or kept as it is.
#include <memory>
#include <string>
#include <string_view>

// Object first: class_info.h needs it complete but does not include it.
#include "platform/core/object.h"

#include "platform/core/class_info.h"
#include "platform/core/value_text.h"

namespace hh {

template <class Ptr>
struct AssetFieldTraits {
  static constexpr const char* kName = "asset";
  static std::string Print(const Ptr& v, const PathResolver*) { return v ? v->name : std::string("null"); }
  static bool Parse(Ptr& v, std::string_view s, const PathResolver*) {
    s = text::Trim(s);
    if (s == "null") {
      v.reset();
      return true;
    }
    return v && v->name == s;
  }
};

}  // namespace hh
