#pragma once
// Places, when its scene starts, a copy of the car chosen under "CarSelected" at its own position.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace hh {

class CarSpawner : public Behaviour {
  HH_CLASS(CarSpawner, Behaviour)

 public:
  int ObjToSpawn = 0;
  Ref<Transform> SpawnPoint;
  std::vector<Ref<GameObject>> ObjSelected;  // car templates by saved car number

  void Start() override;
  // Loads the scene of that name.
  void Back(std::string lev);

  GameObject* spawned() const { return spawned_.get(); }

 private:
  Ref<GameObject> spawned_;
};

}  // namespace hh
