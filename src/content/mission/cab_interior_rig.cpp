#include "content/mission/cab_interior_rig.h"

#include "content/art/cab_interior.h"
#include "content/mission/cab_interior.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh::content {
namespace {

std::vector<MaterialPtr> InteriorMaterials(MaterialPalette& palette) {
  std::vector<MaterialPtr> out;
  for (const char* slot : art::kCabInteriorSlots) out.push_back(palette.Get(slot));
  return out;
}

// The interior is lit by the sky and sun as if the cab had no roof: under the body's own shadow it
// would sit in one flat dark.
void LightLikeOutside(GameObject& o) {
  MeshRenderer* r = o.GetComponent<MeshRenderer>();
  r->shadowCastingMode = ShadowCasting::Off;
  r->receiveShadows = false;
}

}  // namespace

// Seen from inside the windscreen is nearly clear: enough sheen to read as glass, not a grey veil.
MaterialPtr CabInsideGlass() {
  MaterialPtr m = MakeMaterial(std::string(shaders::kGlass), "cabGlass");
  m->SetColor(Color{0.7f, 0.8f, 0.85f, 0.06f});
  if (m->HasProperty("_Glossiness")) m->SetFloat("_Glossiness", 0.95f);
  return m;
}

CabInteriorRig SpawnCabInterior(World& world, MaterialPalette& palette, GameObject& truck,
                                art::TruckStyle style, Vector3 truckOrigin, int glassSlot) {
  palette.Set("cabin", MakeColourMaterial("cabin", Color::white(), 0.25f, 0.0f));
  const art::CabInterior cab = art::BuildCabInterior(style);
  const std::vector<MaterialPtr> materials = InteriorMaterials(palette);
  GameObject& root = SpawnMesh(world, "CabInterior", MakeMesh(cab.shell), materials, &truck.transform());
  root.transform().SetLocalPosition(-truckOrigin);
  LightLikeOutside(root);
  GameObject& wheelObject =
      SpawnMesh(world, "SteeringWheel", MakeMesh(cab.wheel), materials, &root.transform());
  wheelObject.transform().SetLocalPosition(cab.wheelPose.position);
  wheelObject.transform().SetLocalRotation(cab.wheelPose.rotation);
  LightLikeOutside(wheelObject);
  CabSteeringWheel& wheel = wheelObject.AddComponent<CabSteeringWheel>();
  wheel.vehicle = Ref<VehicleController>(truck.GetComponent<VehicleController>());
  wheel.restRotation = cab.wheelPose.rotation;
  CabWindowGlass& glass = root.AddComponent<CabWindowGlass>();
  glass.cabRenderer = Ref<MeshRenderer>(truck.GetComponent<MeshRenderer>());
  glass.glassSlot = glassSlot;
  glass.insideGlass = CabInsideGlass();
  glass.outsideGlass = glass.cabRenderer ? glass.cabRenderer->MaterialAt(glassSlot) : nullptr;
  root.SetActive(false);
  return {&root, &wheel, cab.eye - truckOrigin};
}

}  // namespace hh::content
