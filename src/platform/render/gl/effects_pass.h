#pragma once
// The sky behind everything and the particle systems in front: both drawn without meshes of their
// own (the part of the screen the sky may show through; one instanced quad per particle, every system
// of a camera in one upload).
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/gl/frame.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gpu_cache.h"
#include "platform/render/gl/sky_area.h"

namespace hh {
class ParticleSystem;
}

namespace hh::gl {

class EffectsPass {
 public:
  bool Init(std::string_view glslVersion, std::string& error);
  void Release();

  void DrawSky(const View& view, const Lighting& light, const SkyArea& area, RenderStats& stats);
  // budget: share of each system's maxParticles drawn (the quality level's particle budget).
  void DrawParticles(const View& view, const Lighting& light, const std::vector<ParticleSystem*>& systems,
                     float budget, GpuCache& cache, RenderStats& stats);

 private:
  struct Range {
    const ParticleSystem* system;
    int first;
    int count;
    float distance;
  };
  Program sky_, particles_;
  Object emptyVao_, quadVao_, quadVbo_, instances_;
  std::vector<float> data_;
  std::vector<Range> ranges_;
};

}  // namespace hh::gl
