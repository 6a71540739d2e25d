#pragma once
// What every menu build reuses: the mission data, the truck meshes and the music, made once per run
// (the way an engine keeps loaded assets) and shared by every later menu.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "content/art/model.h"
#include "content/art/truck_models.h"
#include "content/tuned_truck.h"
#include "platform/audio/audio_source.h"
#include "platform/render/mesh.h"
#include "shell/mission_data.h"

namespace hh {
class World;
}

namespace hh::content::menu {

struct TruckMeshes {
  art::TruckStyle style;
  TunedTruckMeshes meshes;
};

struct MenuAssets {
  std::shared_ptr<const InfoTextSO> missions;
  std::vector<TruckMeshes> trucks;  // one per style in art::kTruckStyles
  MeshPtr turntable;
  MeshPtr room;       // the showroom round the turntable
  MeshPtr spotlight;  // its light on the truck
  // Made on a worker: the 24 s loop would otherwise hold up the first menu by a tenth of a second.
  std::shared_future<AudioClipPtr> music;
};

// Made on the first call of a run.
const MenuAssets& MenuAssetsOf(World& world);
const TruckMeshes& TruckMeshesOf(const MenuAssets& assets, art::TruckStyle style);

}  // namespace hh::content::menu
