#pragma once
// Heightmap terrain: a grid mesh sampled from a height function, and rolling hills with a flat
// basin where the road network lies.
#include <cstdint>
#include <functional>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace hh::art {

using HeightFunction = std::function<float(float x, float z)>;

// Grid of cellsX by cellsZ quads centred on the origin, `size` metres (x, z); normals from the
// height function's slope; UVs repeat `uvRepeat` times over the whole grid. Slot 0.
MeshData BuildTerrain(const HeightFunction& height, Vector2 size, int cellsX, int cellsZ,
                      float uvRepeat = 32.0f);

struct HillsSettings {
  uint32_t seed = 1;
  float amplitude = 14.0f;    // metres from valley to crest, at most
  float featureSize = 90.0f;  // metres across a typical hill
  Vector2 flatCentre{0, 0};   // (x, z) of the flat basin
  float flatRadius = 160.0f;  // the basin is exactly flat (height 0) inside this radius
  float blend = 80.0f;        // metres over which hills rise from the basin edge
};

class RollingHills {
 public:
  explicit RollingHills(HillsSettings settings) : s_(settings) {}
  float operator()(float x, float z) const;
  const HillsSettings& settings() const { return s_; }

 private:
  HillsSettings s_;
};

}  // namespace hh::art
