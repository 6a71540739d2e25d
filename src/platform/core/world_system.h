#pragma once
// A platform service that takes part in the frame (physics, pointer events, audio, the view).
// Each hook runs at its place in World::Tick; the headless build and the window build differ only in
// which systems they add.
namespace hh {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void OnInput(World&) {}           // after input is sampled
  virtual void OnFixedStep(World&) {}       // after the behaviours' physics-step calls
  virtual void OnAfterUpdate(World&) {}     // after the per-frame calls
  virtual void OnRender(World&) {}          // after the late calls
  virtual void OnEndFrame(World&) {}        // after deferred destroys
  virtual void OnSceneUnloading(World&) {}  // before the old scene's objects go
  virtual void OnSceneLoaded(World&) {}     // after the new scene is built and started up
};

}  // namespace hh
