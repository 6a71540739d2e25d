#pragma once
// Paints one material of a display car, when its scene starts: a random colour, finish, glow and
// livery (a controller), or exactly the paint of its controller (a follower), so the parts of one car
// can share one paint. A follower asks its controller to draw first, whichever of them starts first.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace hh {

class RandomColor : public Behaviour {
  HH_CLASS(RandomColor, Behaviour)

 public:
  bool Controller = true;
  int MatIndex = 0;  // the body material among the renderer's materials
  Ref<MeshRenderer> CarRender;
  Ref<RandomColor> script;  // the controller whose paint a follower copies
  MaterialPtr CarMaterial;
  std::string shader = std::string(shaders::kStandard);
  std::vector<TexturePtr> LiveryTexture;
  Color color{0, 0, 0, 0};
  float metal = 0;
  float gloss = 0;
  Color EmitColor{0, 0, 0, 0};
  int LiveryIndex = 0;

  static constexpr float kMinGloss = 0.4f;
  static constexpr float kEmission = 1.5f;

  void Start() override;

 private:
  void Draw();
  bool drawn_ = false;
};

}  // namespace hh
