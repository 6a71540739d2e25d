/*
 * Builds one truck with materials of its own and attaches the components that pick its looks.
 * BuildDisplayTruck makes the look first, builds the truck from it, and then hands both to the
 * helpers. Paint is found by comparing material pointers with the look's paint, so the same look
 * must serve for the build and for AddPaint. Nothing is drawn at random here: the helpers only
 * fill in the choices and the links between components.
 */
#include "content/showroom/display_truck.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/projector.h"
#include "tuning/neon.h"
#include "tuning/random_color.h"
#include "tuning/random_neon_color.h"
#include "tuning/random_tuning.h"

namespace hh::content::showroom {

namespace {

// The seven materials are new on each call, so recolouring one truck leaves the others alone; the
// materials in the shared map are common to the trucks built with that map.
TunedTruckLook FreshLook(const DisplayLook& look) {
  TunedTruckLook l;
  const auto make = [](std::string_view shader, const char* name, Color c) {
    MaterialPtr m = MakeMaterial(std::string(shader), name);
    m->SetColor(c);
    return m;
  };
  l.paint = make(shaders::kStandard, "display_paint", Color(0.5f, 0.5f, 0.5f, 1));
  l.glass = make(shaders::kGlass, "display_glass", Color(0.15f, 0.2f, 0.25f, 0.5f));
  l.neon = make(shaders::kUnlit, "display_neon", Color(0.9f, 0.3f, 1, 1));
  l.rings = make(shaders::kStandard, "display_rings", Color(0.9f, 0.9f, 0.92f, 1));
  l.tone1 = make(shaders::kStandard, "display_tone1", Color(0.85f, 0.86f, 0.9f, 1));
  l.tone2 = make(shaders::kStandard, "display_tone2", Color(0.8f, 0.12f, 0.1f, 1));
  l.smoke = make(shaders::kParticles, "display_smoke", Color(0.8f, 0.8f, 0.8f, 0.2f));
  l.shared = look.shared;
  return l;
}

// The body's paint slot on the body renderer is drawn at random; every other renderer slot that shares
// that paint (parts, the dump bed) follows it.
void AddPaint(const TunedTruck& truck, const TunedTruckLook& look, const DisplayLook& display) {
  MeshRenderer* body = truck.body->gameObject().GetComponent<MeshRenderer>();
  if (!body) return;
  const auto slot = std::find(body->sharedMaterials.begin(), body->sharedMaterials.end(), look.paint);
  // A body without this paint gets no controller, and then no part gets a follower either.
  if (slot == body->sharedMaterials.end()) return;
  RandomColor draft;
  if (display.liveries) draft.LiveryTexture = *display.liveries;
  // The index is the slot's place in the body's list: materials {glass, paint} give 1.
  draft.MatIndex = int(slot - body->sharedMaterials.begin());
  RandomColor& controller = body->gameObject().AddComponent<RandomColor>(draft);
  std::vector<MeshRenderer*> renderers;
  truck.root->GetComponentsInChildren(renderers, true);
  for (MeshRenderer* r : renderers)
    for (size_t i = 0; i < r->sharedMaterials.size(); ++i) {
      // Skips only the controller's own slot; another body slot with the same paint still gets a
      // follower.
      if (r->sharedMaterials[i] != look.paint || (r == body && int(i) == draft.MatIndex)) continue;
      RandomColor follower = draft;
      // Copied from the draft, a follower differs in three fields: it is no controller, it has its
      // own slot, and it links to the controller.
      follower.Controller = false;
      follower.MatIndex = int(i);
      follower.script = Ref<RandomColor>(&controller);
      r->gameObject().AddComponent<RandomColor>(follower);
    }
}

void AddParts(const TunedTruck& truck) {
  RandomTuning& parts = truck.root->AddComponent<RandomTuning>();
  parts.TuningCar.CarName = truck.root->name();
  const auto& o = truck.options;
  for (GameObject* p : o[0]) parts.TuningCar.FrontBumpers.push_back({Ref<GameObject>(p)});
  for (GameObject* p : o[1]) parts.TuningCar.RearBumpers.push_back({Ref<GameObject>(p)});
  for (GameObject* p : o[2]) parts.TuningCar.SideSkirts.push_back({Ref<GameObject>(p)});
  for (GameObject* p : o[3]) parts.TuningCar.Hoods.push_back({Ref<GameObject>(p)});
  for (GameObject* p : o[4]) parts.TuningCar.Roofs.push_back({Ref<GameObject>(p)});
  for (GameObject* p : o[5]) parts.TuningCar.spoilers.push_back({Ref<GameObject>(p)});
  const auto& w = truck.wheelOptions;
  // Entry i takes wheel option i from all four corners, so each corner must list at least as many
  // wheels as corner 0, in the same order.
  for (size_t i = 0; i < w[0].size(); ++i)
    parts.TuningCar.Wheels.push_back(
        {Ref<GameObject>(w[size_t(Corner::FR)][i]), Ref<GameObject>(w[size_t(Corner::RR)][i]),
         Ref<GameObject>(w[size_t(Corner::FL)][i]), Ref<GameObject>(w[size_t(Corner::RL)][i])});
}

// A light cast down onto the floor round the truck, coloured at random.
void AddNeon(World& world, const TunedTruck& truck, const DisplayLook& display) {
  GameObject& light = world.CreateObject("NeonLight", &truck.root->transform());
  light.transform().SetLocalPosition({0, 1.2f, 0});
  light.transform().SetLocalEulerAngles({90, 0, 0});  // looking down
  Projector& p = light.AddComponent<Projector>();
  p.orthographic = true;
  p.orthographicSize = 5.5f;
  p.aspectRatio = 0.6f;
  // From 1.2 up, clip planes at 0.1 and 2 cover heights from 1.1 down to -0.8 in the truck's own
  // space.
  p.nearClipPlane = 0.1f;
  p.farClipPlane = 2;
  p.material = MakeMaterial(std::string(shaders::kProjector), "neon");
  RandomNeonColor& neon = light.AddComponent<RandomNeonColor>();
  neon.texture = display.neonGlow;
  truck.root->AddComponent<Neon>().neon = Ref<GameObject>(&light);
}

}  // namespace

TunedTruck BuildDisplayTruck(World& world, Transform* parent, std::string name,
                             const TunedTruckMeshes& meshes, const DisplayLook& display) {
  const TunedTruckLook look = FreshLook(display);
  TunedTruck truck = BuildTunedTruck(world, parent, std::move(name), meshes, look);
  // The helpers read the truck's options, body and root, so they can run only once it is built.
  AddParts(truck);
  AddPaint(truck, look, display);
  AddNeon(world, truck, display);
  return truck;
}

}  // namespace hh::content::showroom
