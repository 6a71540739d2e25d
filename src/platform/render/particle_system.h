#pragma once
// A CPU particle system: emission at a rate from a cone along the object's forward, fixed lifetime,
// start speed, size and colour, gravity. It advances in its per-frame call with scaled time, so it
// stands still while the game is paused; the renderer only reads the particles.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace hh {

enum class SimulationSpace { Local = 0, World = 1 };

struct Particle {
  Vector3 position;  // in the simulation space
  Vector3 velocity;
  Color color = Color::white();
  float size = 1;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Behaviour {
  HH_CLASS(ParticleSystem, Behaviour)

 public:
  ParticleSystem() = default;
  // Copies configuration only; the copy starts without particles.
  ParticleSystem(const ParticleSystem& o);

  float emissionRate = 10;  // particles per second
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::white();
  float gravityModifier = 0;  // times 9.81 m/s² downward
  float shapeAngle = 25;      // half angle of the emission cone, degrees
  Vector3 shapeBox;           // size of a box round the origin to emit from; zero: from the origin
  int maxParticles = 1000;
  float duration = 5;  // seconds of emission per cycle
  bool looping = true;
  bool playOnAwake = true;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  MaterialPtr material;

  void Play();
  void Stop();  // stops emitting; live particles finish their lives
  void Clear();
  void Emit(int count);
  // Advances emission and particles by dt seconds (what the per-frame call does with scaled time).
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  float time() const { return cycleTime_; }  // seconds into the current cycle
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitOne();
  void Reserve();

  std::vector<Particle> particles_;
  float emitAccumulator_ = 0;
  float cycleTime_ = 0;
  bool playing_ = false;
};

}  // namespace hh
