/*
 * Gives its mesh a new material at Start and fills it with random paint. A component marked as
 * Controller draws the values itself; another copies them from the component in script, so several
 * parts can share one paint. Draw works once per component, so controller and followers may start
 * in any order.
 */
#include "tuning/random_color.h"

#include "platform/core/random.h"

namespace hh {

HH_BIND(RandomColor) {
  b.field("Controller", &RandomColor::Controller)
      .field("MatIndex", &RandomColor::MatIndex)
      .field("CarRender", &RandomColor::CarRender)
      .field("script", &RandomColor::script)
      .field("CarMaterial", &RandomColor::CarMaterial)
      .field("shader", &RandomColor::shader)
      .field("LiveryTexture", &RandomColor::LiveryTexture)
      .field("color", &RandomColor::color)
      .field("metal", &RandomColor::metal)
      .field("gloss", &RandomColor::gloss)
      .field("EmitColor", &RandomColor::EmitColor)
      .field("LiveryIndex", &RandomColor::LiveryIndex);
}

// The controller's draws, once: whichever asks first (its own start or a follower's) makes them.
void RandomColor::Draw() {
  // A second draw would give the controller a paint other than the one its followers had already
  // copied.
  if (drawn_) return;
  drawn_ = true;
  Random& r = random();
  color.r = r.Range(0.0f, 1.0f);
  color.g = r.Range(0.0f, 1.0f);
  color.b = r.Range(0.0f, 1.0f);
  color.a = 1;
  metal = r.Range(0.0f, 1.0f);
  gloss = r.Range(kMinGloss, 1.0f);
  // Each channel is scaled by kEmission, so a draw of 0.5 gives half of it, while alpha takes the
  // full value.
  EmitColor.r = r.Range(0.0f, 1.0f) * kEmission;
  EmitColor.g = r.Range(0.0f, 1.0f) * kEmission;
  EmitColor.b = r.Range(0.0f, 1.0f) * kEmission;
  EmitColor.a = kEmission;
  LiveryIndex = r.Range(0, int(LiveryTexture.size()));
}

void RandomColor::Start() {
  CarRender = Ref<MeshRenderer>(GetComponent<MeshRenderer>());
  CarMaterial = MakeMaterial(shader, "paint");
  if (MeshRenderer* render = CarRender.get(); render && MatIndex >= 0) {
    // The list grows just far enough for the slot: with 1 material and MatIndex 2 it is resized to
    // 3. A negative MatIndex leaves the renderer's list alone.
    if (MatIndex >= int(render->sharedMaterials.size())) render->sharedMaterials.resize(size_t(MatIndex) + 1);
    render->sharedMaterials[size_t(MatIndex)] = CarMaterial;
  }
  if (Controller) {
    script = Ref<RandomColor>(this);
    Draw();
  } else if (RandomColor* from = script.get()) {
    // The controller may not have started yet, so its draw is made before its values are copied. A
    // source that is not a controller is copied as it stands.
    if (from->Controller) from->Draw();
    color = from->color;
    metal = from->metal;
    gloss = from->gloss;
    EmitColor = from->EmitColor;
    LiveryIndex = from->LiveryIndex;
  }
  CarMaterial->SetColor("_Color", color);
  CarMaterial->SetColor("_EmissionColor", EmitColor);
  CarMaterial->SetFloat("_Glossiness", gloss);
  CarMaterial->SetFloat("_Metallic", metal);
  // Without liveries the body keeps no texture rather than reading past the list.
  if (LiveryIndex >= 0 && LiveryIndex < int(LiveryTexture.size()))
    CarMaterial->SetTexture("_MainTex", LiveryTexture[size_t(LiveryIndex)]);
}

}  // namespace hh
