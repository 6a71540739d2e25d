#pragma once
// The liveries a truck's body can wear, in the paint shop's order: white where the paint shows
// through, a dark pattern over it. Made once per run.
#include <vector>

#include "platform/render/texture.h"

namespace hh {
class World;
}

namespace hh::content {

const std::vector<TexturePtr>& LiveryTextures(World& world);

}  // namespace hh::content
