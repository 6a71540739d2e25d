#pragma once
// The world: every object of the active scene, the frame loop and the engine's services. It is the only
// holder of mutable engine state; behaviours reach it through their component.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_info.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/world_system.h"
#include "platform/input/input.h"

namespace hh {

struct WorldOptions {
  std::string prefsPath = "";  // empty: an in-memory store
  uint64_t seed = 1;
  bool echoLog = true;
  bool captureLog = false;
  // The player named prefsPath (--prefs): a file there that is not ours is refused, not moved aside.
  PrefsStore::Origin prefsOrigin = PrefsStore::Origin::Default;
};

class World : public PathResolver {
 public:
  explicit World(const WorldOptions& options = {});
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- services ----
  Log log;
  Time time;
  Input input;
  Random random;
  Application app{log};
  PrefsStore& prefs() { return *prefs_; }

  // ---- scenes ----
  void SetBuildList(std::vector<SceneDef> scenes) { buildList_ = std::move(scenes); }
  const std::vector<SceneDef>& buildList() const { return buildList_; }
  // Requests take effect at the start of the next frame; the last request of a frame wins.
  void LoadScene(int buildIndex);
  void LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  void ReloadScene();
  Scene& activeScene() { return *scene_; }
  const Scene& activeScene() const { return *scene_; }
  int SceneIndexByName(std::string_view name) const;
  // Builds a scene now, outside the frame loop (start-up and tests).
  void LoadSceneNow(int buildIndex);

  // ---- objects ----
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // A template is kept with the scene but is never active, found or drawn; Instantiate copies it.
  GameObject& CreateTemplate(std::string name);
  GameObject& Instantiate(const GameObject& source, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& source, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  // Takes effect after the frame (or after the delay, in scaled time).
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);

  // Lookups see active objects only.
  GameObject* FindWithTag(std::string_view tag) const;
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : scene_->objects()) {
      if (o->isTemplate() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) {
        if constexpr (std::is_base_of_v<Behaviour, T>)
          if (!includeInactive && !t->enabled()) continue;
        return t;
      }
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& o : scene_->objects()) {
      if (o->isTemplate() || (!includeInactive && !o->activeInHierarchy())) continue;
      o->GetComponents<T>(out);
    }
  }

  // ---- paths: "Canvas/Panels/Settings"; "Name#2" is the second sibling of that name ----
  GameObject* FindByPath(std::string_view path) const override;
  std::string PathOf(const GameObject& object) const override;

  // ---- the frame ----
  void Tick(double realDeltaSeconds);
  bool quitRequested() const { return app.quitRequested; }
  // The application-quit call to every live behaviour, then the scene is taken down.
  void Shutdown();

  // ---- values that live for the whole run, across scene loads (a class's static state) ----
  template <class T>
  T& Statics() {
    std::shared_ptr<void>& slot = statics_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // ---- systems ----
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systemIndex_[std::type_index(typeid(T))] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // ---- used by the object model ----
  void OnActivated(GameObject& object);    // became active in hierarchy
  void OnDeactivated(GameObject& object);  // no longer active in hierarchy
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  void AwakenComponent(Component& c);
  bool building() const { return building_ > 0; }
  size_t liveBehaviourCount() const { return live_.size() - liveHoles_; }
  bool InFrame() const { return inFrame_; }
  uint64_t NextTransformStamp() { return ++transformClock_; }
  // Watched transforms (and those above them) changed since the last call, each once; `out` is
  // swapped in as the new, empty list, so two vectors trade places and neither allocates once grown.
  void TakeMovedTransforms(std::vector<Transform*>& out);

  // Scheduled calls and routines (behaviours call these through their own operations).
  void ScheduleInvoke(Behaviour& target, std::string_view method, float delay, float rate);
  void CancelInvokes(const Behaviour& target, std::string_view method);  // empty: all
  bool IsInvoking(const Behaviour& target, std::string_view method) const;
  RoutineId StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Behaviour& owner);

 private:
  struct Invocation {
    Ref<Behaviour> target;
    std::string method;
    double due;
    float rate;  // < 0: once
    bool cancelled;
  };
  struct RoutineSlot {
    Ref<Behaviour> owner;
    Routine::Handle handle;
    uint64_t id;
  };
  struct PendingDestroy {
    Ref<GameObject> object;
    double due;
  };

  // Frame steps, in order.
  void ApplySceneChange();
  void SampleInput();
  void AdvanceTime(double realDeltaSeconds);
  void RunFixedSteps();
  void RunStartsAndUpdates();
  void RunScheduledCalls();
  void RunLateUpdates();
  void FinishFrame();

  void RunPendingStarts();
  void RunInvokes();
  void RunRoutines();
  void FlushDestroys();
  void CompactLive();
  void UnloadScene();
  void BuildScene(int buildIndex);
  void StartUpBuilt(const std::vector<GameObject*>& created);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void RegisterObject(std::unique_ptr<GameObject> object, Transform* parent);
  friend class Transform;
  void NoteMoved(Transform& t);
  void ForgetMoved(Transform& t);
  GameObject& CopyHierarchy(const GameObject& source, Transform* parent, std::vector<GameObject*>& created);

  std::unique_ptr<PrefsStore> prefs_;
  std::vector<SceneDef> buildList_;
  std::unique_ptr<Scene> scene_;
  int pendingScene_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> pendingAsync_;
  int building_ = 0;
  bool inFrame_ = false;
  double fixedAccumulator_ = 0;
  uint64_t transformClock_ = 0;
  std::vector<Transform*> moved_;

  std::vector<Behaviour*> live_;
  size_t liveHoles_ = 0;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<Behaviour>> startBatch_;
  std::vector<Invocation> invokes_;
  std::vector<RoutineSlot> routines_;
  uint64_t nextRoutineId_ = 1;
  std::vector<PendingDestroy> destroys_;
  std::vector<Ref<Component>> componentDestroys_;

  std::unordered_map<std::type_index, std::shared_ptr<void>> statics_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  // By index: a hook may add a system (a widget's first use of a service), which grows the list while
  // it is being walked; the new system gets its call in the same pass.
  template <class F>
  void ForEachSystem(F&& f) {
    for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
  }
  std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
};

}  // namespace hh
