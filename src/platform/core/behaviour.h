#pragma once
// A behaviour: a component the frame loop calls. Lifecycle: creation (Awake), enable, first run
// (Start), per frame (Update), physics step (FixedUpdate), late (LateUpdate), disable, destroy, and the
// application-quit call.
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace hh {

class Collider;
struct Collision;
class Log;
struct Time;
class Input;
class Random;
class PrefsStore;

class Behaviour : public Component {
  HH_CLASS(Behaviour, Component)

 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
  ~Behaviour() override = default;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // Calls an operation of this behaviour's class table by name after a delay (scaled time).
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // Runs the routine up to its first wait at once, then from the frame loop.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // The world's services, for brevity in game code.
  Log& log() const;
  Time& time() const;
  Input& input() const;
  Random& random() const;
  PrefsStore& prefs() const;

 private:
  friend class World;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // enable call made, no disable call since
  int slot_ = -1;      // index in the world's list of live behaviours
};

}  // namespace hh
