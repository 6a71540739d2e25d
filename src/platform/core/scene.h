#pragma once
// A scene: the objects built from one entry of the build list. It owns them; the hierarchy is kept by
// their transforms.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class GameObject;
class World;

struct SceneDef {
  std::string name;
  std::function<void(World&)> build;  // creates the scene's objects and templates
};

class Scene {
 public:
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  // Top-level objects in order (templates not included).
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Every object and template in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class World;
  friend class Transform;
  void RemoveRoot(GameObject* o);
  void AddRoot(GameObject* o, int index = -1);

  int buildIndex_ = -1;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

// Handle of an asynchronous scene load; done once the new scene has replaced the old.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  bool allowSceneActivation = true;
};

}  // namespace hh
