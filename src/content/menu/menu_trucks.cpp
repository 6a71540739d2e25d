// The trucks on the turntable: each with its own paint, wheel-ring and smoke materials.
#include "content/menu/menu_trucks.h"

#include <string>

#include "content/menu/menu_build.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace hh::content::menu {

std::span<const TruckEntry> TruckCatalogue() {
  // Truck 0 is owned from the start, so its price is never asked.
  static const TruckEntry kTrucks[] = {
      {"Road Runner", 0, {80, 1000, 10}, art::TruckStyle::LongNose, {0.75f, 0.1f, 0.08f, 1}},
      {"City Mover", 20000, {95, 1100, 15}, art::TruckStyle::CabOver, {0.1f, 0.35f, 0.75f, 1}},
      {"Dump King", 35000, {70, 1400, 12}, art::TruckStyle::Dump, {0.95f, 0.7f, 0.05f, 1}},
      {"Timber Wolf", 50000, {88, 1300, 22}, art::TruckStyle::Logging, {0.15f, 0.45f, 0.2f, 1}},
      {"Mud Titan", 80000, {65, 1800, 35}, art::TruckStyle::Offroad8x8, {0.3f, 0.3f, 0.32f, 1}},
  };
  return kTrucks;
}

namespace {

constexpr float kShowcaseYaw = 215;

// Materials every truck shares; paint, rings and smoke are the truck's own.
struct SharedMaterials {
  MaterialPtr glass = MakeMaterial(std::string(shaders::kGlass), "truck_glass");
  MaterialPtr chrome = MakeMaterial(std::string(shaders::kStandard), "truck_chrome");
  MaterialPtr metal = MakeMaterial(std::string(shaders::kStandard), "truck_metal");
  MaterialPtr tyre = MakeMaterial(std::string(shaders::kStandard), "truck_tyre");
  MaterialPtr lights = MakeMaterial(std::string(shaders::kUnlit), "truck_lights");
  MaterialPtr trim = MakeMaterial(std::string(shaders::kStandard), "truck_trim");
  MaterialPtr neon = MakeMaterial(std::string(shaders::kUnlit), "truck_neon");
  SharedMaterials() {
    glass->SetColor(Color(0.2f, 0.3f, 0.35f, 0.45f));
    chrome->SetColor(Color(0.85f, 0.87f, 0.9f, 1));
    chrome->SetFloat("_Metallic", 1);
    metal->SetColor(Color(0.25f, 0.25f, 0.27f, 1));
    tyre->SetColor(Color(0.07f, 0.07f, 0.08f, 1));
    lights->SetColor(Color(1, 0.95f, 0.8f, 1));
    trim->SetColor(Color(0.12f, 0.12f, 0.13f, 1));
    neon->SetColor(Color(0.2f, 0.9f, 1, 1));
  }
};

MaterialPtr ForSlot(const std::string& slot, const SharedMaterials& shared, const VehicleSetting& truck,
                    const MaterialPtr& paint) {
  if (slot == "rim") return truck.ringMat;
  if (slot == "glass") return shared.glass;
  if (slot == "chrome") return shared.chrome;
  if (slot == "metal") return shared.metal;
  if (slot == "tyre") return shared.tyre;
  if (slot == "lights") return shared.lights;
  if (slot == "trim") return shared.trim;
  if (slot == "neon") return shared.neon;
  return paint;
}

void AddMesh(GameObject& object, const MeshPtr& mesh, const std::vector<MaterialPtr>& materials) {
  object.AddComponent<MeshFilter>().sharedMesh = mesh;
  object.AddComponent<MeshRenderer>().sharedMaterials = materials;
}

void AddSmoke(World& world, Transform& truck, const art::Attachment& stack, const MaterialPtr& smoke) {
  GameObject& puff = world.CreateObject("Smoke", &truck);
  puff.transform().SetLocalPosition(stack.position);
  puff.transform().SetLocalEulerAngles({-90, 0, 0});  // up the stack
  ParticleSystem& p = puff.AddComponent<ParticleSystem>();
  p.emissionRate = 10;
  p.startLifetime = 1.6f;
  p.startSpeed = 1.4f;
  p.startSize = 0.5f;
  p.shapeAngle = 12;
  p.maxParticles = 32;
  p.simulationSpace = SimulationSpace::World;
  p.material = smoke;
}

GameObject& BuildTruckModel(World& world, Transform& root, const TruckMeshes& meshes,
                            const VehicleSetting& truck, const MaterialPtr& paint,
                            const SharedMaterials& shared, int index) {
  GameObject& object = world.CreateObject("Truck" + std::to_string(index), &root);
  std::vector<MaterialPtr> materials;
  for (const std::string& slot : meshes.materialSlots)
    materials.push_back(ForSlot(slot, shared, truck, paint));
  AddMesh(world.CreateObject("Body", &object.transform()), meshes.body, materials);
  for (const TruckMeshes::Part& part : meshes.parts) {
    GameObject& p = world.CreateObject(part.name, &object.transform());
    p.transform().SetLocalPosition(part.pose.position);
    p.transform().SetLocalRotation(part.pose.rotation);
    AddMesh(p, part.mesh, materials);
  }
  for (const auto& [name, at] : meshes.attachments) {
    if (name.rfind("wheel", 0) == 0 && meshes.wheel) {
      GameObject& wheel = world.CreateObject(name, &object.transform());
      wheel.transform().SetLocalPosition(at.position);
      wheel.transform().SetLocalRotation(at.rotation);
      const bool front = name.rfind("wheel0", 0) == 0 && meshes.frontWheel;
      AddMesh(wheel, front ? meshes.frontWheel : meshes.wheel, materials);
    } else if (name.rfind("exhaust", 0) == 0) {
      AddSmoke(world, object.transform(), at, truck.smokeMat);
    }
  }
  return object;
}

}  // namespace

void BuildTurntable(MenuBuild& b) {
  World& w = b.world;
  const SharedMaterials shared;
  GameObject& root = w.CreateObject("Turntable");
  b.draft.vehicleRoot = Ref<Transform>(&root.transform());
  MaterialPtr floor = MakeMaterial(std::string(shaders::kStandard), "turntable");
  floor->SetColor(Color(0.18f, 0.2f, 0.23f, 1));
  AddMesh(w.CreateObject("Platform", &root.transform()), b.assets.turntable, {floor});

  GameObject& trucks = w.CreateObject("Trucks", &root.transform());
  // Nose towards the camera's starting place, turned a little to show the cab's side too.
  trucks.transform().SetLocalEulerAngles({0, kShowcaseYaw, 0});
  const auto catalogue = TruckCatalogue();
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const TruckEntry& e = catalogue[i];
    VehicleSetting truck;
    truck.name = e.name;
    truck.price = e.price;
    truck.vehiclePower = e.power;
    truck.ringMat = MakeMaterial(std::string(shaders::kStandard), "rings_" + std::to_string(i));
    truck.smokeMat = MakeMaterial(std::string(shaders::kParticles), "smoke_" + std::to_string(i));
    MaterialPtr paint = MakeMaterial(std::string(shaders::kStandard), "paint_" + std::to_string(i));
    paint->SetColor(e.paint);
    GameObject& model = BuildTruckModel(w, trucks.transform(), TruckMeshesOf(b.assets, e.style), truck, paint,
                                        shared, int(i));
    truck.vehicle = Ref<GameObject>(&model);
    b.draft.allRestMaterials.push_back(truck.ringMat);
    b.draft.allRestMaterials.push_back(paint);
    b.draft.vehicleSetting.push_back(std::move(truck));
  }
}

}  // namespace hh::content::menu
