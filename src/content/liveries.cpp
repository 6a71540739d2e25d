#include "content/liveries.h"

#include <string>

#include "content/art/textures.h"
#include "content/world_kit.h"
#include "platform/core/world.h"

namespace hh::content {

namespace {

struct Cache {
  std::vector<TexturePtr> liveries;
};

}  // namespace

const std::vector<TexturePtr>& LiveryTextures(World& world) {
  Cache& cache = world.Statics<Cache>();
  if (!cache.liveries.empty()) return cache.liveries;
  // The body colour multiplies the texture: white keeps the paint, the accent darkens it.
  const Color base{1, 1, 1, 1}, accent{0.22f, 0.22f, 0.24f, 1};
  for (art::LiveryPattern pattern : art::kLiveryPatterns)
    cache.liveries.push_back(
        MakeTexture("livery_" + std::to_string(int(pattern)), art::MakeLivery(pattern, base, accent)));
  return cache.liveries;
}

}  // namespace hh::content
