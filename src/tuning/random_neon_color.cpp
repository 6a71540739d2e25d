/*
 * Makes a fresh material, hands it to the projector on the same object if there is one, then gives
 * it a random opaque colour and the light's texture.
 */
#include "tuning/random_neon_color.h"

#include "platform/core/random.h"

namespace hh {

HH_BIND(RandomNeonColor) {
  b.field("projector", &RandomNeonColor::projector)
      .field("shader", &RandomNeonColor::shader)
      .field("texture", &RandomNeonColor::texture)
      .field("NeonMat", &RandomNeonColor::NeonMat)
      .field("color", &RandomNeonColor::color);
}

void RandomNeonColor::Start() {
  projector = Ref<Projector>(GetComponent<Projector>());
  Projector* light = projector.get();
  if (light) light->material = MakeMaterial(shader, "neon");
  // Without a projector a material is still made, so the calls below need no null check.
  NeonMat = light ? light->material : MakeMaterial(shader, "neon");
  color.r = random().Range(0.0f, 1.0f);
  color.g = random().Range(0.0f, 1.0f);
  color.b = random().Range(0.0f, 1.0f);
  color.a = 1;
  NeonMat->SetColor("_Color", color);
  NeonMat->SetTexture("_ShadowTex", texture);
  NeonMat->SetTexture("_FalloffTex", texture);
}

}  // namespace hh
