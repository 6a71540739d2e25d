#pragma once
// What the renderer walks each frame: the scene's render settings (fog, ambient, sky) and registries of
// the enabled cameras, renderers, lights, projectors, particle systems and terrains. Components add
// themselves when enabled and leave when disabled, so no scene search is needed. Add the system before
// the first scene is built: components enabled while it is missing are not registered.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world_system.h"

namespace hh {

class Camera;
class MeshRenderer;
class Light;
class Projector;
class ParticleSystem;
class Terrain;
class ScreenEffect;

// Enabled components of one kind, in the order they were enabled.
template <class T>
class Registry {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) { std::erase(items_, item); }
  bool Contains(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T* operator[](size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T*> items_;
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  Color skyColor{0.47f, 0.65f, 0.87f, 1};
  Color horizonColor{0.8f, 0.85f, 0.9f, 1};

  // Share of the surface colour left after fog at a distance (1 = no fog).
  float FogFactor(float distance) const;
};

class RenderScene : public WorldSystem {
 public:
  RenderSettings settings;

  Registry<Camera> cameras;
  Registry<MeshRenderer> renderers;
  Registry<Light> lights;
  Registry<Projector> projectors;
  Registry<ParticleSystem> particleSystems;
  Registry<Terrain> terrains;
  Registry<ScreenEffect> screenEffects;  // enabled full-screen effects, drawn on their camera's view

  // Enabled cameras sorted by depth (stable), into out (cleared first).
  void CamerasByDepth(std::vector<Camera*>& out) const;
  // The brightest enabled directional light, else null.
  Light* Sun() const;

  // Each scene brings its own settings.
  void OnSceneUnloading(World&) override { settings = RenderSettings{}; }
};

}  // namespace hh
