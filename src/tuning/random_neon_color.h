#pragma once
// Gives the neon light under a display car (a projected light) a random colour when its scene starts.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"
#include "platform/render/projector.h"

namespace hh {

class RandomNeonColor : public Behaviour {
  HH_CLASS(RandomNeonColor, Behaviour)

 public:
  Ref<Projector> projector;
  std::string shader = std::string(shaders::kProjector);
  TexturePtr texture;  // the light's pattern and its fade
  MaterialPtr NeonMat;
  Color color;

  void Start() override;
};

}  // namespace hh
