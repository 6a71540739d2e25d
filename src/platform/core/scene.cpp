/*
 * Edits the scene's ordered list of top-level objects; the pointers there own nothing, so removal
 * destroys no object.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace hh {

void Scene::RemoveRoot(GameObject* o) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
}

void Scene::AddRoot(GameObject* o, int index) {
  // A negative or past-the-end index appends.
  if (index < 0 || index >= int(roots_.size())) {
    roots_.push_back(o);
  } else {
    roots_.insert(roots_.begin() + index, o);
  }
}

}  // namespace hh
