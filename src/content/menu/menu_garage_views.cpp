// Where the garage camera can stand: home (where the menu opens), four views round the turntable for
// the VIEW button, and close views of the truck on show that follow it from truck to truck.
#include <string>

#include "content/art/truck_tuning.h"
#include "content/menu/garage_close_ups.h"
#include "content/menu/menu_build.h"
#include "platform/core/world.h"

namespace hh::content::menu {

namespace {

struct FixedView {
  Vector3 from, at;
};

// World places round the turntable; the trucks face the home view, turned a little to show their
// left side.
constexpr FixedView kFixedViews[] = {
    {{0, 2.8f, -11}, {0, 1.4f, 0}},        // home
    {{-6.0f, 1.6f, -8.0f}, {0, 1.4f, 0}},  // low, front left
    {{8.6f, 2.2f, -6.0f}, {0, 1.4f, 0}},   // the left side
    {{7.0f, 3.2f, 8.0f}, {0, 1.5f, 0}},    // behind
    {{2.0f, 11.0f, -5.5f}, {0, 0.8f, 0}},  // from above
};

using Shot = GarageCloseUps::Shot;

// Close views in the trucks' own space, part by part in category order, then the paint and stance views.
std::vector<Shot> CloseUpsOf(const TruckEntry& entry, const TunedTruckMeshes& meshes) {
  const art::TuningAnchors a = art::TuningAnchorsOf(entry.style);
  Vector3 wheel{-1, 0.5f, a.front.z - 1.5f};
  for (const TunedTruckMeshes::Wheel& w : meshes.wheels)
    if (w.name == "wheel0L") wheel = w.position;
  const Vector3 skirt{-a.skirtX, (a.skirtTop + a.skirtBottom) * 0.5f, (a.skirtFront + a.skirtRear) * 0.5f};
  const Vector3 middle{0, 1.6f, (a.front.z + a.rear.z) * 0.5f};
  const float length = a.front.z - a.rear.z;
  return {
      {a.front + Vector3{-1.4f, 0.7f, 3.4f}, a.front + Vector3{0, 0.2f, 0}},
      {a.rear + Vector3{-1.6f, 1.0f, -3.8f}, a.rear},
      {skirt + Vector3{-4.2f, 0.9f, 0.6f}, skirt},
      {a.hood + Vector3{-1.6f, 1.5f, 3.6f}, a.hood},
      {a.roof + Vector3{-2.2f, 2.0f, 3.8f}, a.roof},
      {a.spoiler + Vector3{-3.0f, 1.6f, -3.6f}, a.spoiler},
      {wheel + Vector3{-3.2f, 0.5f, 1.8f}, wheel},
      {middle + Vector3{-0.75f * length, 1.6f, 0.6f * length}, middle},
      {Vector3{-2.0f, 1.9f, wheel.z + 8.0f}, Vector3{0, wheel.y + 0.4f, wheel.z}},
  };
}

Transform& Marker(World& w, Transform& parent, std::string name, Vector3 at) {
  Transform& t = w.CreateObject(std::move(name), &parent).transform();
  t.SetPosition(at);
  return t;
}

}  // namespace

void BuildGarageViews(MenuBuild& b) {
  World& w = b.world;
  Transform& root = w.CreateObject("GarageViews").transform();
  SwitchCameraPosition& cam = b.cameraDraft;
  int i = 0;
  for (const FixedView& v : kFixedViews) {
    Transform& view = Marker(w, root, "View" + std::to_string(i), v.from);
    view.LookAt(v.at);
    cam.camtargetPOS.push_back(Ref<Transform>(&view));
    cam.lookTarget.push_back(Ref<Transform>(&Marker(w, root, "Look" + std::to_string(i), v.at)));
    ++i;
  }
  // A flight of about a second: a fifth of the way left each physics step would be too abrupt.
  cam.sSpeed = 4;

  GarageCloseUps& closeUps = root.gameObject().AddComponent<GarageCloseUps>();
  Transform* trucks =
      b.garageTrucks.empty() ? nullptr : b.garageTrucks.front().model.root->transform().parent();
  closeUps.trucks = Ref<Transform>(trucks);
  const auto catalogue = TruckCatalogue();
  for (size_t t = 0; t < catalogue.size(); ++t)
    closeUps.shots.push_back(CloseUpsOf(catalogue[t], TruckMeshesOf(b.assets, catalogue[t].style).meshes));
  const size_t shots = closeUps.shots.empty() ? 0 : closeUps.shots.front().size();
  for (size_t s = 0; s < shots; ++s, ++i) {
    Transform& view = Marker(w, root, "View" + std::to_string(i), Vector3::zero());
    Transform& look = Marker(w, root, "Look" + std::to_string(i), Vector3::zero());
    cam.camtargetPOS.push_back(Ref<Transform>(&view));
    cam.lookTarget.push_back(Ref<Transform>(&look));
    closeUps.views.push_back(Ref<Transform>(&view));
    closeUps.targets.push_back(Ref<Transform>(&look));
  }
  GarageCloseUps* c = &closeUps;
  b.Wire([c](MainMenu& m) { c->menu = Ref<MainMenu>(&m); });
}

}  // namespace hh::content::menu
