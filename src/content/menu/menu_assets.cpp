/*
 * Prepares the data and meshes that menus share and keeps them in the world's statics, so later
 * calls return the same object. The first call loads and builds everything on the calling thread
 * except the music, which a worker makes.
 */
#include "content/menu/menu_assets.h"

#include "content/art/mesh_builder.h"
#include "content/menu/menu_garage_room.h"
#include "content/sound/sound_bank.h"
#include "platform/core/world.h"

namespace hh::content::menu {

namespace {

MeshPtr MakeTurntable() {
  art::MeshBuilder b;
  b.SetMaterial(0);
  b.AddCylinder(6.0f, 0.2f, 48, art::Xform::At({0, -0.1f, 0}));
  return MakeMesh(b.Build());
}

struct Cache {
  std::unique_ptr<MenuAssets> assets;
};

}  // namespace

const MenuAssets& MenuAssetsOf(World& world) {
  Cache& cache = world.Statics<Cache>();
  if (cache.assets) return *cache.assets;
  auto a = std::make_unique<MenuAssets>();
  a->missions = std::make_shared<const InfoTextSO>(LoadMissionData(DefaultMissionDataPath(), world.log).info);
  for (art::TruckStyle style : art::kTruckStyles) a->trucks.push_back({style, MakeTunedTruckMeshes(style)});
  a->turntable = MakeTurntable();
  a->room = MakeGarageRoomMesh();
  a->spotlight = MakeGarageSpotlightMesh();
  // The async policy matters: a deferred task would never report ready to the zero wait in
  // ClipWhenReady, so the music would never arrive.
  a->music = std::async(std::launch::async, [] {
               return AudioClipPtr(std::make_shared<const AudioClip>(sound::Make(sound::SoundId::MenuMusic)));
             }).share();
  cache.assets = std::move(a);
  return *cache.assets;
}

const TruckMeshes& TruckMeshesOf(const MenuAssets& assets, art::TruckStyle style) {
  for (const TruckMeshes& t : assets.trucks)
    if (t.style == style) return t;
  // An unlisted style gets the first entry, so the list must not be empty.
  return assets.trucks.front();
}

}  // namespace hh::content::menu
