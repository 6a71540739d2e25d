#pragma once
// A world with the log captured, stepped by hand at 60 frames per second.
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace hh::test {

inline WorldOptions QuietOptions() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

// Records lifecycle calls as "name:Call" in a shared journal.
class Recorder : public Behaviour {
  HH_CLASS(Recorder, Behaviour)

 public:
  std::vector<std::string>* journal = nullptr;
  int updates = 0;
  int fixedUpdates = 0;
  int pings = 0;
  bool started = false;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    started = true;
    Note("Start");
  }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }
  void Ping() {
    ++pings;
    Note("Ping");
  }
  int Twice(int v) { return v * 2; }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(gameObject().name() + ":" + what);
  }
};

}  // namespace hh::test
