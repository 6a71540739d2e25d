/*
 * Gives a spawned truck its garage look: paint, optional body parts and wheels, and stance.
 * DressTruck creates an object for each option in the tuning kit, with option 0 active at first,
 * and hands references to a TuningLoader on the truck's root. The order matters: saved paint comes
 * first, the kit then takes its materials from the painted body, and the stance reaches the wheel
 * looks and the suspension. One clamped index and its catalogue entry tie paint, loaders and
 * stance to the same truck.
 */
#include "content/mission/dressed_truck.h"

#include <algorithm>
#include <string>

#include "content/art/truck_tuning.h"
#include "content/liveries.h"
#include "content/menu/menu_trucks.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_wheel.h"
#include "shell/pref_keys.h"
#include "tuning/saved_paint.h"
#include "tuning/tuning_loader.h"
#include "tuning/wheel_stance.h"

namespace hh::content {

namespace {

constexpr float kShortestSuspension = 0.12f;  // a lowered truck still has springs under it

using Shown = TuningLoader::TuningCars;

// The height is added to the suspension's rest length, so a negative value lowers the truck.
struct Stance {
  float frontCamber, backCamber, frontOffset, backOffset, height;
};

Stance ReadStance(const PrefsStore& p, std::string_view name) {
  using namespace prefkeys;
  // The values follow the order of Stance's fields. All are floats, so two swapped lines would
  // still compile and tune the wrong axle.
  return {p.GetFloat(StanceKey(name, kFrontCamber)), p.GetFloat(StanceKey(name, kBackCamber)),
          p.GetFloat(StanceKey(name, kFrontOffset)), p.GetFloat(StanceKey(name, kBackOffset)),
          p.GetFloat(StanceKey(name, kFrontHeight))};
}

// The truck's own copy of a shared slot material (glass, neon), so its paint stays on this truck.
MaterialPtr OwnCopy(const SpawnedModel& truck, const art::Model& model, MaterialPalette& palette,
                    const std::string& slot) {
  const int index = model.FindSlot(slot);
  // A model without this slot gives null, which Paint passes on in place of a material.
  if (index < 0) return nullptr;
  MaterialPtr copy = std::make_shared<Material>(*palette.Get(slot));
  std::vector<MeshRenderer*> renderers;
  truck.root->GetComponentsInChildren(renderers, true);
  // Only a slot still holding the palette's shared material takes the copy; a renderer with
  // something else at that index keeps it.
  for (MeshRenderer* r : renderers)
    if (r->MaterialAt(index) == palette.Get(slot)) r->SetMaterialAt(index, copy);
  return copy;
}

void Paint(World& world, MaterialPalette& palette, const SpawnedModel& truck, const art::Model& model,
           int index) {
  const tuning::SavedPaint saved = tuning::ReadSavedPaint(world.prefs(), index);
  MaterialPtr glass = OwnCopy(truck, model, palette, "glass");
  MaterialPtr neon = OwnCopy(truck, model, palette, "neon");
  // Glass and neon are this truck's copies, but the body colour goes into the palette's own
  // material, so whatever else draws with that material changes too.
  tuning::ApplySavedPaint(saved, *palette.Get("body"), glass.get(), neon.get(), LiveryTextures(world));
}

void AddBodyOptions(World& world, GameObject& root, const art::TuningKit& kit,
                    const std::vector<MaterialPtr>& mats, Vector3 origin, Shown& car) {
  static constexpr const char* kNames[art::kTuningBodyCategories] = {"FrontBumper", "RearBumper", "SideSkirt",
                                                                     "Hood",        "Roof",       "Spoiler"};
  GameObject& group = world.CreateObject("Tuning", &root.transform());
  // Kit meshes are measured from the ground-based model, so the group is shifted back by the
  // truck's origin in it. With an origin 1.2 up, the group sits at -1.2 and a part modelled at
  // height 1.2 lands level with the root.
  group.transform().SetLocalPosition(-origin);
  for (int c = 0; c < art::kTuningBodyCategories; ++c)
    for (size_t i = 0; i < kit.body[size_t(c)].size(); ++i) {
      const art::TuningOption& option = kit.body[size_t(c)][i];
      GameObject& o = world.CreateObject(kNames[c] + std::to_string(i), &group.transform());
      // An option without a mesh still gets its object and its place in the list, so list
      // positions match the kit's option numbers.
      if (!option.mesh.indices.empty()) {
        o.AddComponent<MeshFilter>().sharedMesh = MakeMesh(option.mesh);
        o.AddComponent<MeshRenderer>().sharedMaterials = mats;
      }
      o.SetActive(i == 0);
      const Ref<GameObject> ref(&o);
      // The cases follow the order of kNames; the default takes what comes after Roof, the
      // spoilers. Reordering one without the other would file parts under the wrong category.
      switch (c) {
        case 0:
          car.FrontBumpers.push_back({ref});
          break;
        case 1:
          car.RearBumpers.push_back({ref});
          break;
        case 2:
          car.SideSkirts.push_back({ref});
          break;
        case 3:
          car.Hoods.push_back({ref});
          break;
        case 4:
          car.Roofs.push_back({ref});
          break;
        default:
          car.spoilers.push_back({ref});
          break;
      }
    }
}

// Under each driven wheel: its look (turned by the stance), holding one object per wheel option.
std::vector<std::vector<GameObject*>> AddWheelOptions(World& world, const SpawnedModel& truck,
                                                      const std::vector<std::string>& wheels,
                                                      const art::TuningKit& kit,
                                                      const std::vector<MaterialPtr>& mats,
                                                      const Stance& stance, int steeredAxles) {
  // One mesh per option is built here and shared by all the wheels.
  std::vector<MeshPtr> meshes;
  for (const art::TuningOption& option : kit.wheels) meshes.push_back(MakeMesh(option.mesh));
  std::vector<std::vector<GameObject*>> out;  // per wheel, then option
  for (const std::string& name : wheels) {
    GameObject* wheel = truck.Part(name);
    // The row is added before the check for a missing wheel, so row numbers keep matching the
    // wheel names. Such a wheel leaves an empty row, for which At gives an empty reference.
    out.emplace_back();
    if (!wheel) continue;
    // The stock wheel stops drawing but its object stays, since the options hang under it.
    if (MeshRenderer* stock = wheel->GetComponent<MeshRenderer>()) stock->SetEnabled(false);
    GameObject& look = world.CreateObject("Stance", &wheel->transform());
    WheelStance& s = look.AddComponent<WheelStance>();
    s.wheel = Ref<VehicleWheel>(wheel->GetComponent<VehicleWheel>());
    // The character after "wheel" is the axle number, read as a single digit. With two steered
    // axles "wheel1R" gives 1 < 2, so it takes the front values, on the right side.
    const bool front = name[5] - '0' < steeredAxles, left = name.back() == 'L';
    // Mirrors the stance across the truck: a front camber of 3 becomes 3 on the left and -3 on the
    // right.
    const float side = left ? 1.0f : -1.0f;
    s.camber = side * (front ? stance.frontCamber : stance.backCamber);
    s.offset = side * (front ? stance.frontOffset : stance.backOffset);
    for (size_t k = 0; k < meshes.size(); ++k) {
      GameObject& o = world.CreateObject("Wheels" + std::to_string(k), &look.transform());
      o.AddComponent<MeshFilter>().sharedMesh = meshes[k];
      o.AddComponent<MeshRenderer>().sharedMaterials = mats;
      o.SetActive(k == 0);
      out.back().push_back(&o);
    }
  }
  return out;
}

// Out-of-range wheels and options give an empty reference, so the caller need not check for trucks
// with few or no wheels.
Ref<GameObject> At(const std::vector<std::vector<GameObject*>>& looks, int wheel, size_t option) {
  if (wheel < 0 || wheel >= int(looks.size()) || option >= looks[size_t(wheel)].size()) return {};
  return Ref<GameObject>(looks[size_t(wheel)][option]);
}

}  // namespace

void DressTruck(World& world, MaterialPalette& palette, const SpawnedModel& truck, const art::Model& model,
                const DressOptions& options) {
  if (!truck.root) return;
  const auto catalogue = menu::TruckCatalogue();
  const int index = std::clamp(options.truck, 0, int(catalogue.size()) - 1);
  // Must run before the body's materials are copied below, or the fitted parts would take the
  // shared glass and neon instead of this truck's copies.
  if (options.savedPaint) Paint(world, palette, truck, model, index);

  art::Model kitModel = art::BuildTruck(options.style);
  const art::TuningKit kit = art::BuildTuningKit(options.style, kitModel);
  // The wheel tones go into the palette before ForModel draws the kit's materials from it.
  palette.Set("wheelTone1", MakeColourMaterial("wheelTone1", menu::kWheelTone1, 0.6f, 0.8f));
  palette.Set("wheelTone2", MakeColourMaterial("wheelTone2", menu::kWheelTone2, 0.5f));
  // Materials are matched by slot position, so the kit model's first slots must agree with the
  // body's. With eight here and six on the body, the first six are replaced and the last two stay
  // from the palette.
  std::vector<MaterialPtr> mats = palette.ForModel(kitModel);
  // The parts take the truck's own glass and neon too.
  if (MeshRenderer* body = truck.root->GetComponent<MeshRenderer>())
    for (size_t i = 0; i < mats.size() && i < body->sharedMaterials.size(); ++i)
      mats[i] = body->sharedMaterials[i];

  TuningLoader& loader = truck.root->AddComponent<TuningLoader>();
  loader.CarNumber = index;
  loader.TuningCar.CarName = catalogue[size_t(index)].tuningName;
  AddBodyOptions(world, *truck.root, kit, mats, options.origin, loader.TuningCar);

  const Stance stance = ReadStance(world.prefs(), catalogue[size_t(index)].tuningName);
  const std::vector<std::string> wheels = art::WheelNames(model);
  const auto looks = AddWheelOptions(world, truck, wheels, kit, mats, stance, model.steeredAxles);
  // Wheels come as pairs front to rear ("wheel0L", "wheel0R", ...): the front and last axles take the
  // loader's four corners, the axles between them a second loader of wheels only.
  const int axles = int(wheels.size()) / 2;
  // Position of a wheel in the name list: the right wheel of axle 1 is 1 * 2 + 1 = 3, "wheel1R".
  const auto pair = [&](int axle, bool left) { return axle * 2 + (left ? 0 : 1); };
  TuningLoader* middle = nullptr;
  if (axles > 2) {
    middle = &truck.root->AddComponent<TuningLoader>();
    middle->CarNumber = index;
  }
  // Each entry lists front right, rear right, front left, rear left. On three axles the main
  // loader gets axles 0 and 2, and the second gets axle 1 as both its front and its rear.
  for (size_t k = 0; k < kit.wheels.size(); ++k) {
    const int last = std::max(0, axles - 1);
    loader.TuningCar.Wheels.push_back({At(looks, pair(0, false), k), At(looks, pair(last, false), k),
                                       At(looks, pair(0, true), k), At(looks, pair(last, true), k)});
    if (middle)
      middle->TuningCar.Wheels.push_back({At(looks, pair(1, false), k), At(looks, pair(axles - 2, false), k),
                                          At(looks, pair(1, true), k), At(looks, pair(axles - 2, true), k)});
  }

  // The height adds to the current rest length, so a second call would add it again. A rest length
  // of 0.3 with a height of -0.25 gives 0.05, which is raised to 0.12.
  if (VehicleController* vehicle = truck.root->GetComponent<VehicleController>())
    vehicle->suspensionRestLength =
        std::max(kShortestSuspension, vehicle->suspensionRestLength + stance.height);
}

}  // namespace hh::content
