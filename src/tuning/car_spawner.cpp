/*
 * Start reads the saved car number, brings it into the range of the template list and instantiates
 * that template with this object's position and rotation, keeping a reference for spawned(). Back
 * is bound by name and only loads a scene.
 */
#include "tuning/car_spawner.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(CarSpawner) {
  b.field("ObjToSpawn", &CarSpawner::ObjToSpawn)
      .field("SpawnPoint", &CarSpawner::SpawnPoint)
      .field("ObjSelected", &CarSpawner::ObjSelected)
      .method("Back", &CarSpawner::Back);
}

void CarSpawner::Start() {
  ObjToSpawn = prefkeys::Read(prefs(), prefkeys::kCarSelected);
  SpawnPoint = Ref<Transform>(&transform());
  // A saved number beyond the templates (an edited or older save) places the first car.
  if (ObjToSpawn < 0 || ObjToSpawn >= int(ObjSelected.size())) {
    log().Error("CarSpawner: no car " + std::to_string(ObjToSpawn) + "; placing car 0");
    ObjToSpawn = 0;
  }
  // An empty list ends here, since even the fallback index 0 has no entry to read.
  if (ObjSelected.empty()) return;
  const GameObject* car = ObjSelected[size_t(ObjToSpawn)].get();
  if (!car) return;
  spawned_ = Ref<GameObject>(&world().Instantiate(*car, transform().position(), transform().rotation()));
}

void CarSpawner::Back(std::string lev) {
  world().LoadScene(lev);
}

}  // namespace hh
