/*
 * Runs the active scene: it builds and unloads scenes, copies and destroys objects, and makes the
 * lifecycle calls of behaviours frame by frame. Tick applies a requested scene change, then input,
 * time, fixed steps, starts and updates, scheduled calls, late updates, and last rendering and
 * queued destruction. Callbacks may create, disable or destroy things at nearly any point, so
 * lists are walked by index up to a size taken beforehand, removal leaves a hole or a mark, and
 * cleanup comes after the walk. While building_ is above zero, Awake and OnEnable are held back
 * until the new objects are complete.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <unordered_map>

namespace hh {

namespace {

// Pre-order walk of a hierarchy; the callback may not restructure it.
template <class F>
void ForEachInTree(GameObject& root, F&& f) {
  f(root);
  Transform& t = root.transform();
  for (int i = 0; i < t.childCount(); ++i) ForEachInTree(t.GetChild(i)->gameObject(), f);
}

Behaviour* AsBehaviour(Component* c) {
  return dynamic_cast<Behaviour*>(c);
}

}  // namespace

World::World(const WorldOptions& options) : random(options.seed) {
  // The log is configured before the store opens, since the store is handed this log.
  log.SetEcho(options.echoLog);
  log.SetCapture(options.captureLog);
  prefs_ = PrefsStore::Open(options.prefsPath, log, options.prefsOrigin);
  app.dataFolder = std::filesystem::path(options.prefsPath).parent_path().string();
  scene_ = std::make_unique<Scene>();
}

World::~World() {
  // Destroying a suspended coroutine runs the destructors of its locals, so this comes while the
  // scene's objects still exist. OnDisable and OnDestroy are not called from here; Shutdown makes
  // those calls through UnloadScene.
  for (RoutineSlot& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  // Objects go before the systems that may hold their bodies.
  scene_.reset();
  systems_.clear();
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
    log.Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  pendingScene_ = buildIndex;
}

void World::LoadScene(std::string_view name) {
  int index = SceneIndexByName(name);
  if (index < 0) {
    log.Error("Scene '" + std::string(name) + "' is not in the build list");
    return;
  }
  LoadScene(index);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
    log.Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return op;
  }
  // Stays at 0.9 until BuildScene sets 1 and isDone. BuildScene completes all waiting operations,
  // whichever scene it has just built.
  op->progress = 0.9f;
  pendingScene_ = buildIndex;
  pendingAsync_.push_back(op);
  return op;
}

void World::ReloadScene() {
  if (scene_->buildIndex_ >= 0) LoadScene(scene_->buildIndex_);
}

// With duplicate names the first in the build list wins; -1 means no match.
int World::SceneIndexByName(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return int(i);
  return -1;
}

void World::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
    log.Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  // Drops an earlier request, which would otherwise replace this scene at the next Tick. Clearing
  // it before UnloadScene keeps a request made by an OnDestroy.
  pendingScene_ = -1;
  UnloadScene();
  BuildScene(buildIndex);
}

// Systems hear of the unload first, while the objects are intact. Then every live behaviour is
// disabled before the first OnDestroy runs, so no OnDestroy meets a neighbour that is still live.
// OnDestroy goes only to behaviours that had their Awake.
void World::UnloadScene() {
  ForEachSystem([this](WorldSystem& s) { s.OnSceneUnloading(*this); });
  for (const auto& o : scene_->objects_)
    for (const auto& c : o->components_)
      if (Behaviour* b = AsBehaviour(c.get()); b && b->live_) DisableBehaviour(*b);
  for (const auto& o : scene_->objects_)
    for (const auto& c : o->components_)
      if (Behaviour* b = AsBehaviour(c.get()); b && b->awoken_) b->OnDestroy();
  for (RoutineSlot& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  invokes_.clear();
  destroys_.clear();
  componentDestroys_.clear();
  pendingStart_.clear();
  // Replacing the scene frees its objects, so the queues that refer to them are emptied first.
  scene_ = std::make_unique<Scene>();
  live_.clear();
  liveHoles_ = 0;
}

void World::BuildScene(int buildIndex) {
  scene_->buildIndex_ = buildIndex;
  scene_->name_ = buildList_[size_t(buildIndex)].name;
  // A counter, not a flag, because Instantiate may raise it again inside the build function. While
  // it is raised OnActivated does nothing, so no Awake sees a half-built scene.
  ++building_;
  buildList_[size_t(buildIndex)].build(*this);
  --building_;
  // A separate list, because an Awake may create objects and grow objects_ during the walk.
  std::vector<GameObject*> created;
  created.reserve(scene_->objects_.size());
  for (const auto& o : scene_->objects_) created.push_back(o.get());
  StartUpBuilt(created);
  for (auto& a : pendingAsync_) {
    a->progress = 1;
    a->isDone = true;
  }
  pendingAsync_.clear();
  // Systems are told after the Awake and OnEnable calls but before any Start, which waits for
  // RunPendingStarts.
  ForEachSystem([this](WorldSystem& s) { s.OnSceneLoaded(*this); });
}

// Creation and enable calls for objects made while the world was building, in creation order.
void World::StartUpBuilt(const std::vector<GameObject*>& created) {
  // Weak references, because an earlier Awake may have removed a later object from the list.
  std::vector<Ref<GameObject>> refs(created.begin(), created.end());
  for (Ref<GameObject>& r : refs) {
    GameObject* o = r.get();
    // Inactive objects get their Awake later, through OnActivated.
    if (!o || !o->activeInHierarchy()) continue;
    // The size is read again each time, so components added by an Awake are reached too. Meeting
    // one twice does no harm: awoken_ and live_ stop a second call.
    for (size_t i = 0; i < o->components_.size(); ++i) AwakenComponent(*o->components_[i]);
  }
}

// ---------------------------------------------------------------- objects

void World::RegisterObject(std::unique_ptr<GameObject> object, Transform* parent) {
  GameObject& o = *object;
  o.scene_ = scene_.get();
  o.Attach(std::make_unique<Transform>());
  // The scene owns the object from here on. Growing objects_ moves the pointers and not the
  // objects, so references to them stay valid.
  scene_->objects_.push_back(std::move(object));
  if (parent) {
    o.transform_->parent_ = parent;
    parent->children_.push_back(o.transform_);
  } else if (!o.isTemplate_) {
    // A template is owned by the scene but not listed as a root, so FindByPath can't reach it.
    scene_->roots_.push_back(&o);
  }
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& o = *object;
  RegisterObject(std::move(object), parent);
  return o;
}

GameObject& World::CreateTemplate(std::string name) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  // Must be set before RegisterObject, which reads it to decide about the root list.
  object->isTemplate_ = true;
  GameObject& o = *object;
  RegisterObject(std::move(object), nullptr);
  return o;
}

GameObject& World::CopyHierarchy(const GameObject& source, Transform* parent,
                                 std::vector<GameObject*>& created) {
  GameObject& copy = CreateObject(source.name(), parent);
  // Parents are added before their children, the same order as ForEachInTree, so Instantiate can
  // pair sources and copies by index.
  created.push_back(&copy);
  copy.tag_ = source.tag_;
  copy.layer_ = source.layer_;
  // Written directly, without the activation calls; StartUpBuilt looks at the result later.
  copy.activeSelf_ = source.activeSelf_;
  const Transform& st = source.transform();
  copy.transform_->localPosition_ = st.localPosition_;
  copy.transform_->localRotation_ = st.localRotation_;
  copy.transform_->localScale_ = st.localScale_;
  // The copy already has its own transform from CreateObject. The others are cloned in order,
  // which keeps component positions equal on both sides.
  for (const auto& c : source.components_)
    if (c.get() != source.transform_) copy.Attach(c->Clone());
  for (Transform* child : st.children_) CopyHierarchy(child->gameObject(), copy.transform_, created);
  return copy;
}

// Works in three stages: copy the tree, redirect references between its parts, then run Awake and
// OnEnable. The raised building_ keeps those calls back until no copy points at the original by
// mistake.
GameObject& World::Instantiate(const GameObject& source, Transform* parent) {
  std::vector<GameObject*> created;
  std::vector<const GameObject*> sources;
  ForEachInTree(const_cast<GameObject&>(source), [&](GameObject& o) { sources.push_back(&o); });
  ++building_;
  GameObject& copy = CopyHierarchy(source, parent, created);
  // The copied local values were relative to a parent the copy lacks. A source at local x 1 under
  // an unrotated, unscaled parent at x 10 gives a copy at x 11.
  if (!parent && source.transform().parent()) {
    copy.transform().SetPositionAndRotation(source.transform().position(), source.transform().rotation());
  }
  // References into the copied hierarchy point at the copies; others stay as they were.
  std::unordered_map<const Object*, Object*> map;
  for (size_t i = 0; i < sources.size() && i < created.size(); ++i) {
    map[sources[i]] = created[i];
    const auto& sc = sources[i]->components_;
    const auto& cc = created[i]->components_;
    for (size_t k = 0; k < sc.size() && k < cc.size(); ++k) map[sc[k].get()] = cc[k].get();
  }
  RemapFn remap = [&map](Object* o) -> Object* {
    auto it = map.find(o);
    return it == map.end() ? o : it->second;
  };
  for (GameObject* o : created)
    for (const auto& c : o->components_) c->GetClass().RemapAll(*c, remap);
  --building_;
  // Inside a scene build or the overload with a position, the outer caller does the start-up
  // instead.
  if (!building()) StartUpBuilt(created);
  return copy;
}

GameObject& World::Instantiate(const GameObject& source, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  // Holds the inner Instantiate back, so Awake already sees the requested position. Outside a
  // build, the counter goes 0, 1, 2 inside the inner call, 1, and 0 here, and only then does
  // start-up run.
  ++building_;
  GameObject& copy = Instantiate(source, parent);
  copy.transform().SetPositionAndRotation(position, rotation);
  --building_;
  if (!building()) {
    std::vector<GameObject*> created;
    ForEachInTree(copy, [&](GameObject& o) { created.push_back(&o); });
    StartUpBuilt(created);
  }
  return copy;
}

// movedSlot_ is the transform's index in moved_, or -1 when it is not listed. The transform must
// not be listed already.
void World::NoteMoved(Transform& t) {
  t.movedSlot_ = int(moved_.size());
  moved_.push_back(&t);
}

// Removes in constant time by moving the last entry into the gap: forgetting A in [A, B, C] leaves
// [C, B]. The transform must be listed. Its slot is cleared last because it may itself be the last
// entry.
void World::ForgetMoved(Transform& t) {
  Transform* last = moved_.back();
  moved_[size_t(t.movedSlot_)] = last;
  last->movedSlot_ = t.movedSlot_;
  moved_.pop_back();
  t.movedSlot_ = -1;
}

void World::TakeMovedTransforms(std::vector<Transform*>& out) {
  out.clear();
  out.swap(moved_);
  for (Transform* t : out) t->movedSlot_ = -1;
}

void World::Destroy(GameObject& object, float delay) {
  if (object.destroyQueued_ && delay <= 0) return;
  // Minus infinity makes an immediate request due at whatever time the next flush runs.
  double due = delay <= 0 ? -std::numeric_limits<double>::infinity() : time.time + double(delay);
  // Set only for immediate requests, so Destroy(o) after Destroy(o, 5) still takes effect in the
  // coming flush; the delayed entry then finds its object gone and is dropped.
  if (delay <= 0) object.destroyQueued_ = true;
  destroys_.push_back({Ref<GameObject>(&object), due});
}

void World::Destroy(Component& component) {
  // An object can't exist without its transform, so destroying that destroys the whole object.
  if (&component == &component.gameObject().transform()) {
    Destroy(component.gameObject());
    return;
  }
  componentDestroys_.push_back(Ref<Component>(&component));
}

// The tree is listed first, so OnDisable and OnDestroy can change the hierarchy without disturbing
// the walk. As in UnloadScene, all behaviours are disabled before the first OnDestroy.
void World::DestroyNow(GameObject& root) {
  std::vector<GameObject*> tree;
  ForEachInTree(root, [&](GameObject& o) { tree.push_back(&o); });
  for (GameObject* o : tree)
    for (const auto& c : o->components_)
      if (Behaviour* b = AsBehaviour(c.get()); b && b->live_) DisableBehaviour(*b);
  for (GameObject* o : tree)
    for (const auto& c : o->components_)
      if (Behaviour* b = AsBehaviour(c.get())) {
        if (b->awoken_) b->OnDestroy();
        StopRoutines(*b);
      }
  root.transform().Detach();
  // The whole tree is marked before anything is freed, so one pass over objects_ removes it.
  for (GameObject* o : tree) o->MarkDead();
  std::erase_if(scene_->objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
}

void World::DestroyComponentNow(Component& c) {
  if (Behaviour* b = AsBehaviour(&c)) {
    if (b->live_) DisableBehaviour(*b);
    if (b->awoken_) b->OnDestroy();
    StopRoutines(*b);
  }
  // Found by pointer and not by index, since the callbacks above may have changed the list. The
  // erase frees c. Disabling has already emptied its slot in live_, so no later pass reaches it.
  auto& list = c.gameObject().components_;
  std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : scene_->objects_)
    if (o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// Appends in creation order and does not clear out.
void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (const auto& o : scene_->objects_)
    if (o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
}

// A name with a slash is read as a path, so "/Door" matches only a root. If the object at that
// path is inactive the answer is null, with no search for another.
GameObject* World::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    GameObject* o = FindByPath(name);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  for (const auto& o : scene_->objects_)
    if (o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

namespace {

// "Name#2" is the second object called Name among its siblings.
std::pair<std::string_view, int> SplitOrdinal(std::string_view segment) {
  // "Slot#2" gives "Slot" and 2, plain "Slot" gives 1. When no number from 1 up follows the last
  // '#', as in "Slot#x", the whole segment is the name.
  size_t hash = segment.rfind('#');
  if (hash == std::string_view::npos) return {segment, 1};
  auto n = text::ToInt(segment.substr(hash + 1));
  if (!n || *n < 1) return {segment, 1};
  return {segment.substr(0, hash), *n};
}

template <class List, class NameOf>
GameObject* PickByName(const List& list, std::string_view name, int ordinal, NameOf nameOf) {
  int seen = 0;
  for (auto* item : list) {
    GameObject* o = nameOf(item);
    if (o->name() == name && ++seen == ordinal) return o;
  }
  return nullptr;
}

}  // namespace

// Inactive objects are found too; Find filters them out afterwards. An empty path gives null. For
// "/Canvas/Slot#2" the slash goes, Canvas is picked among the roots, then the second Slot among
// its children.
GameObject* World::FindByPath(std::string_view path) const {
  path = text::Trim(path);
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  GameObject* cur = nullptr;
  while (!path.empty()) {
    size_t slash = path.find('/');
    auto [name, ordinal] = SplitOrdinal(path.substr(0, slash));
    if (!cur) {
      cur = PickByName(scene_->roots_, name, ordinal, [](GameObject* g) { return g; });
    } else {
      cur = PickByName(cur->transform().children(), name, ordinal,
                       [](Transform* t) { return &t->gameObject(); });
    }
    if (!cur) return nullptr;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return cur;
}

// Builds the text from the object up to its root, in the form FindByPath reads. Among siblings
// Slot, Lamp, Slot the last becomes "Slot#2", the first plain "Slot".
std::string World::PathOf(const GameObject& object) const {
  std::string path;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    int ordinal = 1;
    auto count = [&](const GameObject* other) {
      // Reaching the object itself ends the scan, so only earlier siblings are counted.
      if (other == &g) return false;
      if (other->name() == g.name()) ++ordinal;
      return true;
    };
    if (t->parent()) {
      for (Transform* s : t->parent()->children())
        if (!count(&s->gameObject())) break;
    } else {
      for (GameObject* s : scene_->roots_)
        if (!count(s)) break;
    }
    std::string segment = g.name() + (ordinal > 1 ? "#" + std::to_string(ordinal) : "");
    path = path.empty() ? segment : segment + "/" + path;
  }
  return path;
}

// ---------------------------------------------------------------- lifecycle

void World::AwakenComponent(Component& c) {
  Behaviour* b = AsBehaviour(&c);
  if (!b) return;
  // Awake may destroy this component, and the reference then reads as empty below.
  Ref<Behaviour> keep(b);
  if (!b->awoken_) {
    // Set before the call, so an activation from inside Awake can't run it twice.
    b->awoken_ = true;
    b->Awake();
  }
  // Checked after Awake, which may have disabled the behaviour or deactivated its object.
  if (keep && b->enabled_ && b->gameObject().activeInHierarchy()) EnableBehaviour(*b);
}

void World::OnActivated(GameObject& object) {
  if (building()) return;
  ForEachInTree(object, [&](GameObject& o) {
    // A child that is switched off itself stays asleep when its parent becomes active.
    if (!o.activeInHierarchy()) return;
    for (size_t i = 0; i < o.components_.size(); ++i) AwakenComponent(*o.components_[i]);
  });
}

void World::OnDeactivated(GameObject& object) {
  ForEachInTree(object, [&](GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
      if (Behaviour* b = AsBehaviour(o.components_[i].get())) {
        if (b->live_) DisableBehaviour(*b);
        // Also for behaviours that are not live: disabling one leaves its routines running, but
        // deactivating its object ends them.
        StopRoutines(*b);
      }
    }
  });
}

void World::EnableBehaviour(Behaviour& b) {
  if (b.live_) return;
  // Set before OnEnable, so a nested enable returns at once.
  b.live_ = true;
  b.slot_ = int(live_.size());
  live_.push_back(&b);
  b.OnEnable();
  // Enabling twice before the first Start queues two entries; RunPendingStarts skips the second by
  // started_.
  if (!b.started_) pendingStart_.push_back(Ref<Behaviour>(&b));
}

void World::DisableBehaviour(Behaviour& b) {
  if (!b.live_) return;
  b.live_ = false;
  if (b.slot_ >= 0) {
    // A hole instead of an erase, because a pass over live_ may be running by index. CompactLive
    // closes it at the end of the frame.
    live_[size_t(b.slot_)] = nullptr;
    ++liveHoles_;
  }
  b.slot_ = -1;
  b.OnDisable();
}

// ---------------------------------------------------------------- scheduled calls and routines

void World::ScheduleInvoke(Behaviour& target, std::string_view method, float delay, float rate) {
  // An unknown method is reported when it is scheduled, not when it falls due.
  if (!target.GetClass().FindMethod(method)) {
    log.Error("Trying to Invoke method: " + target.GetClass().name + "." + std::string(method) +
              " couldn't be called.");
    return;
  }
  invokes_.push_back(
      {Ref<Behaviour>(&target), std::string(method), time.time + double(std::max(0.0f, delay)), rate, false});
}

void World::CancelInvokes(const Behaviour& target, std::string_view method) {
  // Only marked, since RunInvokes may be walking the list; it erases them afterwards.
  for (Invocation& i : invokes_)
    if (i.target.get() == &target && (method.empty() || i.method == method)) i.cancelled = true;
}

bool World::IsInvoking(const Behaviour& target, std::string_view method) const {
  for (const Invocation& i : invokes_)
    if (!i.cancelled && i.target.get() == &target && (method.empty() || i.method == method)) return true;
  return false;
}

RoutineId World::StartRoutine(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    log.Error("Coroutine couldn't be started because the game object '" + owner.gameObject().name() +
              "' is inactive!");
    h.destroy();
    return {};
  }
  uint64_t id = nextRoutineId_++;
  h.promise().world = this;
  // Listed before the first resume, so a StopRoutines made inside the routine finds it.
  routines_.push_back({Ref<Behaviour>(&owner), h, id});
  size_t index = routines_.size() - 1;
  h.resume();
  // The slot may have moved (routines started inside) or been stopped meanwhile.
  for (size_t i = std::min(index, routines_.size() - 1);; --i) {
    if (routines_[i].id == id) {
      // A routine that ended without suspending is freed now; its empty slot stays for RunRoutines
      // to erase.
      if (routines_[i].handle && routines_[i].handle.done()) {
        routines_[i].handle.destroy();
        routines_[i].handle = {};
      }
      break;
    }
    if (i == 0) break;
  }
  return {id};
}

// The coroutine isn't destroyed here because it may be the one calling, and destroying a coroutine
// that is not suspended is undefined behaviour.
void World::StopRoutine(RoutineId id) {
  for (RoutineSlot& r : routines_)
    if (r.id == id.value && r.handle) {
      r.owner.reset();  // ended at its next turn, never resumed again
    }
}

void World::StopRoutines(const Behaviour& owner) {
  for (RoutineSlot& r : routines_)
    if (r.handle && r.owner.get() == &owner) r.owner.reset();
}

void World::RunInvokes() {
  // Calls scheduled during this pass wait for the next frame.
  size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled) continue;
    Behaviour* target = invokes_[i].target.get();
    if (!target) {
      invokes_[i].cancelled = true;
      continue;
    }
    // The small margin keeps rounding in the summed time from delaying a call by a frame.
    if (time.time + 1e-6 < invokes_[i].due) continue;
    // Settled before the call, so a single call no longer counts as invoking while it runs.
    if (invokes_[i].rate < 0) {
      invokes_[i].cancelled = true;
    } else {
      // Counted from the previous due time, so late frames don't add up: at rate 0.5, a call due
      // at 1.0 and run at 1.01 is next due at 1.5. The floor keeps a rate of 0 moving forward.
      invokes_[i].due += std::max(double(invokes_[i].rate), 1e-4);
    }
    std::string method = invokes_[i].method;  // the list may grow while the call runs
    CallByName(*target, method, Arg::None());
  }
  std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled; });
}

void World::RunRoutines() {
  size_t n = routines_.size();
  bool finished = false;
  for (size_t i = 0; i < n; ++i) {
    Routine::Handle h = routines_[i].handle;
    if (!h) {
      finished = true;
      continue;
    }
    Behaviour* owner = routines_[i].owner.get();
    if (owner && owner->gameObject().activeInHierarchy() && h.promise().Ready()) {
      h.promise().wait = Routine::promise_type::Wait::None;
      h.resume();
      // Read again, because the routine may have stopped itself or destroyed its owner.
      owner = routines_[i].owner.get();
    }
    if (!owner || h.done()) {
      h.destroy();
      routines_[i].handle = {};
      finished = true;
    }
  }
  // Slots are erased only after the walk, so the indices above hold.
  if (finished) std::erase_if(routines_, [](const RoutineSlot& r) { return !r.handle; });
}

// ---------------------------------------------------------------- the frame

void World::Tick(double realDeltaSeconds) {
  inFrame_ = true;
  ++time.frameCount;
  ApplySceneChange();             // 1
  SampleInput();                  // 2
  AdvanceTime(realDeltaSeconds);  // 3
  RunFixedSteps();                // 4
  RunStartsAndUpdates();          // 5
  RunScheduledCalls();            // 6
  RunLateUpdates();               // 7
  FinishFrame();                  // 8
  inFrame_ = false;
}

void World::ApplySceneChange() {
  if (pendingScene_ < 0) return;
  int index = pendingScene_;
  // Cleared before the change, so a request made while unloading or building is kept for the next
  // frame.
  pendingScene_ = -1;
  UnloadScene();
  BuildScene(index);
}

void World::SampleInput() {
  input.Sample();
  ForEachSystem([this](WorldSystem& s) { s.OnInput(*this); });
}

// The cap applies before the scale: with a maximum of 0.1 and timeScale 2, a real 0.5 gives
// deltaTime 0.2 while the unscaled clocks advance by 0.5. Negative scales count as 0.
void World::AdvanceTime(double real) {
  real = std::max(0.0, real);
  float clamped = float(std::min(real, double(time.maximumDeltaTime)));
  time.unscaledDeltaTime = float(real);
  time.deltaTime = clamped * std::max(0.0f, time.timeScale);
  time.frameDeltaTime = time.deltaTime;
  time.time += double(time.deltaTime);
  time.unscaledTime += real;
  time.realtimeSinceStartup += real;
}

// Spends the frame's scaled time in equal steps and carries the rest over. From an empty
// accumulator, 0.05 with a step of 0.02 runs two steps and keeps 0.01.
void World::RunFixedSteps() {
  const double step = double(time.fixedDeltaTime);
  if (step <= 0) return;
  fixedAccumulator_ += double(time.deltaTime);
  // Limits the catching up: a maximum of 0.25 with a step of 0.125 allows 3 steps.
  const int maxSteps = int(std::ceil(double(time.maximumDeltaTime) / step)) + 1;
  int steps = 0;
  while (fixedAccumulator_ + 1e-7 >= step && steps < maxSteps) {
    fixedAccumulator_ -= step;
    ++steps;
    time.inFixedStep = true;
    // Code in a fixed step sees the step length as deltaTime; the frame's own value returns after
    // the loop.
    time.deltaTime = time.fixedDeltaTime;
    time.fixedTime += step;
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
      if (Behaviour* b = live_[i]; b && b->started_) b->FixedUpdate();
    ForEachSystem([this](WorldSystem& s) { s.OnFixedStep(*this); });
    time.inFixedStep = false;
  }
  // At the limit, a backlog beyond one step is dropped and not carried into later frames.
  if (steps == maxSteps) fixedAccumulator_ = std::min(fixedAccumulator_, step);
  time.deltaTime = time.frameDeltaTime;
}

void World::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    // Swapped out so that a Start can queue more behaviours, which the outer loop then takes.
    startBatch_.swap(pendingStart_);
    for (size_t i = 0; i < startBatch_.size(); ++i) {
      Behaviour* b = startBatch_[i].get();
      // One disabled before its Start is dropped here; EnableBehaviour queues it again.
      if (b && b->live_ && !b->started_) {
        b->started_ = true;
        b->Start();
      }
    }
    startBatch_.clear();
  }
}

void World::RunStartsAndUpdates() {
  RunPendingStarts();
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = live_[i]; b && b->started_) b->Update();
  // Behaviours enabled during the updates start now, so they get LateUpdate this frame but their
  // first Update in the next.
  RunPendingStarts();
  ForEachSystem([this](WorldSystem& s) { s.OnAfterUpdate(*this); });
}

void World::RunScheduledCalls() {
  RunInvokes();
  RunRoutines();
  // Covers behaviours enabled by the calls and routines above, ahead of the late updates.
  RunPendingStarts();
}

void World::RunLateUpdates() {
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = live_[i]; b && b->started_) b->LateUpdate();
}

void World::FlushDestroys() {
  // Destroy calls made by OnDisable / OnDestroy during a flush are due too; a few rounds take them.
  for (int round = 0; round < 16; ++round) {
    bool any = false;
    if (!componentDestroys_.empty()) {
      std::vector<Ref<Component>> batch;
      // Requests made by callbacks go into the emptied list and wait for the next round.
      batch.swap(componentDestroys_);
      for (Ref<Component>& c : batch)
        if (Component* p = c.get()) DestroyComponentNow(*p);
      any = true;
    }
    std::vector<Ref<GameObject>> due;
    for (PendingDestroy& d : destroys_)
      if (d.object && time.time >= d.due) due.push_back(d.object);
    // Due entries leave the list before DestroyNow runs, as its callbacks may add new ones. What
    // is still queued after the last round waits for the next frame.
    std::erase_if(destroys_, [&](const PendingDestroy& d) { return !d.object || time.time >= d.due; });
    for (Ref<GameObject>& o : due)
      if (GameObject* g = o.get()) DestroyNow(*g);
    any = any || !due.empty();
    if (!any) return;
  }
}

// Closes the holes and keeps the order: [A, hole, C] becomes [A, C], and C's slot goes from 2 to
// 1. It must not run during a pass over live_.
void World::CompactLive() {
  if (liveHoles_ == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < live_.size(); ++r) {
    if (Behaviour* b = live_[r]) {
      b->slot_ = int(w);
      live_[w++] = b;
    }
  }
  live_.resize(w);
  liveHoles_ = 0;
}

void World::FinishFrame() {
  // Rendering comes before the flush, so an object destroyed this frame is still there to be
  // drawn. Compaction follows the flush to close the holes it makes.
  ForEachSystem([this](WorldSystem& s) { s.OnRender(*this); });
  FlushDestroys();
  CompactLive();
  ForEachSystem([this](WorldSystem& s) { s.OnEndFrame(*this); });
  // Changes the saved-state file could not take yet (a lock, a full disk) are tried again.
  prefs_->Retry(time.realtimeSinceStartup);
}

void World::Shutdown() {
  log.Info("Application quit");
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = live_[i]) b->OnApplicationQuit();
  UnloadScene();
  // Flushed last, so values stored by the quit, disable and destroy callbacks are included.
  prefs_->Flush();
}

}  // namespace hh
