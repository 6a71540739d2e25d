// The trucks on the turntable: each with its own paint, glass, neon, wheel-ring, wheel-tone and smoke
// materials, every tuning option of its kit, and the saved paint put back on at every menu start.
#include "content/menu/menu_trucks.h"

#include <string>

#include "content/liveries.h"
#include "content/menu/menu_build.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "tuning/saved_paint.h"

namespace hh::content::menu {

std::span<const TruckEntry> TruckCatalogue() {
  // Truck 0 is owned from the start, so its price is never asked.
  static const TruckEntry kTrucks[] = {
      {"Road Runner", 0, {80, 1000, 10}, art::TruckStyle::LongNose, {0.75f, 0.1f, 0.08f, 1}, "RoadRunner"},
      {"City Mover", 20000, {95, 1100, 15}, art::TruckStyle::CabOver, {0.1f, 0.35f, 0.75f, 1}, "CityMover"},
      {"Dump King", 35000, {70, 1400, 12}, art::TruckStyle::Dump, {0.95f, 0.7f, 0.05f, 1}, "DumpKing"},
      {"Timber Wolf", 50000, {88, 1300, 22}, art::TruckStyle::Logging, {0.15f, 0.45f, 0.2f, 1}, "TimberWolf"},
      {"Mud Titan", 80000, {65, 1800, 35}, art::TruckStyle::Offroad8x8, {0.3f, 0.3f, 0.32f, 1}, "MudTitan"},
  };
  return kTrucks;
}

int TuningPrice(int truck, int category, int option) {
  // Options 1..3 of each category. A short mission pays about 2 000 $, the longest about 12 000 $: the
  // cheapest part is a third of the first run, the dearest wheels on the dearest truck most of a long one.
  static constexpr int kBase[7][3] = {{900, 1600, 2400}, {600, 1100, 1700},  {800, 1400, 2000},
                                      {700, 1300, 1900}, {1000, 1800, 2600}, {1200, 2000, 3000},
                                      {1500, 2800, 4200}};
  if (option <= 0 || option > 3 || category < 0 || category >= 7) return 0;
  const int tier = truck < 0 ? 0 : truck;
  return kBase[category][option - 1] * (4 + tier) / 4;
}

namespace {

constexpr float kShowcaseYaw = 215;

// Materials every truck shares; paint, glass, neon, rings, wheel tones and smoke are the truck's own.
std::map<std::string, MaterialPtr> SharedMaterials() {
  const auto make = [](const char* name, Color color, float metallic = 0) {
    MaterialPtr m = MakeMaterial(std::string(shaders::kStandard), name);
    m->SetColor(color);
    if (metallic > 0) m->SetFloat("_Metallic", metallic);
    return m;
  };
  std::map<std::string, MaterialPtr> shared;
  shared["chrome"] = make("truck_chrome", Color(0.85f, 0.87f, 0.9f, 1), 1);
  shared["metal"] = make("truck_metal", Color(0.25f, 0.25f, 0.27f, 1));
  shared["tyre"] = make("truck_tyre", Color(0.07f, 0.07f, 0.08f, 1));
  shared["trim"] = make("truck_trim", Color(0.12f, 0.12f, 0.13f, 1));
  MaterialPtr lights = MakeMaterial(std::string(shaders::kUnlit), "truck_lights");
  lights->SetColor(Color(1, 0.95f, 0.8f, 1));
  shared["lights"] = lights;
  return shared;
}

TunedTruckLook MakeLook(int i, const TruckEntry& e, const std::map<std::string, MaterialPtr>& shared) {
  const std::string n = std::to_string(i);
  TunedTruckLook look;
  look.paint = MakeMaterial(std::string(shaders::kStandard), "paint_" + n);
  look.paint->SetColor(e.paint);
  look.glass = MakeMaterial(std::string(shaders::kGlass), "glass_" + n);
  look.glass->SetColor(Color(0.2f, 0.3f, 0.35f, 0.45f));
  look.neon = MakeMaterial(std::string(shaders::kUnlit), "neon_" + n);
  look.neon->SetColor(Color(0.2f, 0.9f, 1, 1));
  look.rings = MakeMaterial(std::string(shaders::kStandard), "rings_" + n);
  look.tone1 = MakeMaterial(std::string(shaders::kStandard), "wheelTone1_" + n);
  look.tone1->SetColor(kWheelTone1);
  look.tone1->SetFloat("_Metallic", 0.8f);
  look.tone2 = MakeMaterial(std::string(shaders::kStandard), "wheelTone2_" + n);
  look.tone2->SetColor(kWheelTone2);
  look.smoke = MakeMaterial(std::string(shaders::kParticles), "smoke_" + n);
  look.soot = MakeMaterial(std::string(shaders::kParticles), "soot_" + n);
  look.soot->SetColor("_TintColor", kSootColor);
  look.shared = &shared;
  return look;
}

}  // namespace

void BuildTurntable(MenuBuild& b) {
  World& w = b.world;
  const std::map<std::string, MaterialPtr> shared = SharedMaterials();
  const std::vector<TexturePtr>& liveries = LiveryTextures(w);
  GameObject& root = w.CreateObject("Turntable");
  b.draft.vehicleRoot = Ref<Transform>(&root.transform());
  MaterialPtr floor = MakeMaterial(std::string(shaders::kStandard), "turntable");
  floor->SetColor(Color(0.18f, 0.2f, 0.23f, 1));
  GameObject& platform = w.CreateObject("Platform", &root.transform());
  platform.AddComponent<MeshFilter>().sharedMesh = b.assets.turntable;
  platform.AddComponent<MeshRenderer>().sharedMaterials = {floor};

  GameObject& trucks = w.CreateObject("Trucks", &root.transform());
  // Nose towards the camera's starting place, turned a little to show the cab's side too.
  trucks.transform().SetLocalEulerAngles({0, kShowcaseYaw, 0});
  const auto catalogue = TruckCatalogue();
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const TruckEntry& e = catalogue[i];
    GarageTruck garage;
    garage.look = MakeLook(int(i), e, shared);
    tuning::ApplySavedPaint(tuning::ReadSavedPaint(w.prefs(), int(i)), *garage.look.paint,
                            garage.look.glass.get(), garage.look.neon.get(), liveries);
    garage.model = BuildTunedTruck(w, &trucks.transform(), "Truck" + std::to_string(i),
                                   TruckMeshesOf(b.assets, e.style).meshes, garage.look);
    garage.look.shared = nullptr;  // the shared materials now live in the renderers
    VehicleSetting truck;
    truck.name = e.name;
    truck.price = e.price;
    truck.vehiclePower = e.power;
    truck.ringMat = garage.look.rings;
    truck.smokeMat = garage.look.smoke;
    truck.vehicle = Ref<GameObject>(garage.model.root);
    b.draft.allRestMaterials.push_back(truck.ringMat);
    b.draft.allRestMaterials.push_back(garage.look.paint);
    b.draft.vehicleSetting.push_back(std::move(truck));
    b.garageTrucks.push_back(std::move(garage));
  }
}

}  // namespace hh::content::menu
