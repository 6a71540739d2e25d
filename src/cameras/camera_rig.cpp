#include "cameras/camera_rig.h"

#include <algorithm>

namespace hh {

int KivCameraSpawnedEvent::AddListener(onKivCameraSpawned listener) {
  const int id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void KivCameraSpawnedEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void KivCameraSpawnedEvent::Raise(GameObject& KivCamera) const {
  // A copy, so listeners that subscribe or unsubscribe while it runs do not upset the loop.
  const std::vector<Entry> snapshot = listeners_;
  for (const Entry& e : snapshot)
    if (e.fn) e.fn(KivCamera);
}

}  // namespace hh
