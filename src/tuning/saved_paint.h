#pragma once
// The paint a truck was given in the paint shop, read back from the saved state: body colour, finish
// and livery, glass tint and neon. Used wherever a truck model is shown outside the paint shop (the
// garage at menu start, the mission), so the truck looks as it was confirmed.
#include <optional>
#include <span>

#include "platform/core/math.h"
#include "platform/render/material.h"

namespace hh {
class PrefsStore;
}

namespace hh::tuning {

struct SavedPaint {
  std::optional<Color> body;  // with "_Glossiness" and "_Metallic" below; none when never confirmed
  float gloss = 0;
  float metal = 0;
  std::optional<int> livery;  // set by a livery button alone, or by a confirmation
  std::optional<Color> glass;
  std::optional<Color> neon;
};

SavedPaint ReadSavedPaint(const PrefsStore& prefs, int truck);

// Puts what was saved onto the materials; what was never saved keeps the materials' own look. A livery
// index outside `liveries` is ignored.
void ApplySavedPaint(const SavedPaint& paint, Material& body, Material* glass, Material* neon,
                     std::span<const TexturePtr> liveries);

}  // namespace hh::tuning
