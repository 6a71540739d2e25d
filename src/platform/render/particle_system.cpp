/*
 * Runs particles on the CPU from spawn to expiry. Each Update passes the frame's time to Simulate,
 * which first ages and moves the live particles, then turns elapsed time into new ones through a
 * fractional accumulator. New particles therefore start moving in the next step. Play and Stop
 * only switch this timed emission: Emit works while stopped, and live particles keep advancing.
 * The simulation space decides whether positions and velocities are kept relative to the object or
 * in the world.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace hh {

namespace {
constexpr float kGravity = 9.81f;
}

HH_BIND(ParticleSystem) {
  b.field("emissionRate", &ParticleSystem::emissionRate);
  b.field("startLifetime", &ParticleSystem::startLifetime);
  b.field("startSpeed", &ParticleSystem::startSpeed);
  b.field("startSize", &ParticleSystem::startSize);
  b.field("startColor", &ParticleSystem::startColor);
  b.field("gravityModifier", &ParticleSystem::gravityModifier);
  b.field("shapeAngle", &ParticleSystem::shapeAngle);
  b.field("shapeBox", &ParticleSystem::shapeBox);
  b.field("maxParticles", &ParticleSystem::maxParticles);
  b.field("duration", &ParticleSystem::duration);
  b.field("looping", &ParticleSystem::looping);
  b.field("playOnAwake", &ParticleSystem::playOnAwake);
  b.enumeration("simulationSpace", &ParticleSystem::simulationSpace,
                {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
  b.field("material", &ParticleSystem::material);
  b.method("Play", &ParticleSystem::Play);
  b.method("Stop", &ParticleSystem::Stop);
  b.method("Clear", &ParticleSystem::Clear);
  b.method("Emit", &ParticleSystem::Emit);
  b.method("Simulate", &ParticleSystem::Simulate);
  b.readonly("isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); });
  b.readonly("isEmitting", [](const ParticleSystem& p) { return p.isEmitting(); });
  b.readonly("particleCount", [](const ParticleSystem& p) { return p.particleCount(); });
  b.readonly("time", [](const ParticleSystem& p) { return p.time(); });
}

// The particles, accumulator, cycle time and playing flag are left out on purpose and take their
// header defaults, so a new setting must be added to this list to be copied.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o),
      emissionRate(o.emissionRate),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      shapeAngle(o.shapeAngle),
      shapeBox(o.shapeBox),
      maxParticles(o.maxParticles),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      simulationSpace(o.simulationSpace),
      material(o.material) {}

// Calling this during a running cycle changes nothing; after a stop it starts a fresh cycle,
// dropping any leftover fraction of a particle.
void ParticleSystem::Play() {
  if (!playing_) {
    cycleTime_ = 0;
    emitAccumulator_ = 0;
  }
  playing_ = true;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

bool ParticleSystem::isEmitting() const {
  return playing_ && (looping || cycleTime_ < duration);
}

// Reserving up to the cap keeps push_back from reallocating during emission. Capacity is never
// reduced here when maxParticles drops.
void ParticleSystem::Reserve() {
  if (maxParticles > 0 && particles_.capacity() < size_t(maxParticles))
    particles_.reserve(size_t(maxParticles));
}

void ParticleSystem::Emit(int count) {
  Reserve();
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Random& rng = random();
  // A direction inside the cone around +Z, uniform in angle and turn.
  const float tilt = rng.Range(0.0f, std::max(0.0f, shapeAngle));
  // The tilt leans the forward vector away from +Z and the turn then spins it round that axis, so
  // the order of the two rotations matters. Equal chance per degree of tilt makes directions
  // denser near the axis.
  const float turn = rng.Range(0.0f, 360.0f);
  Vector3 dir = Quaternion::AngleAxis(turn, Vector3::forward()) *
                (Quaternion::AngleAxis(tilt, Vector3::right()) * Vector3::forward());
  Particle p;
  p.color = startColor;
  p.size = startSize;
  // The floor keeps the lifetime above zero, even for a zero or negative setting.
  p.lifetime = std::max(startLifetime, 1e-3f);
  if (shapeBox != Vector3::zero()) {
    const Vector3 h = shapeBox * 0.5f;
    p.position = {rng.Range(-h.x, h.x), rng.Range(-h.y, h.y), rng.Range(-h.z, h.z)};
  }
  // World particles are placed once at birth and no longer follow the object. The direction is
  // only rotated, so the object's scale does not change the start speed.
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform().TransformPoint(p.position);
    dir = transform().rotation() * dir;
  }
  p.velocity = dir * startSpeed;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  Reserve();
  Vector3 gravity = Vector3::down() * (kGravity * gravityModifier);
  // Local particles need world down expressed in the object's axes; doing it every step keeps them
  // falling downward while the object turns.
  if (simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  // The index advances only past survivors, so a particle moved in from the back still gets its
  // own step.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();  // order does not matter; keeps removal O(1)
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!isEmitting()) return;
  // A single cycle emits only for the time it has left: with duration 5, cycleTime_ 4.9 and dt
  // 0.25, just 0.1 s counts.
  const float emitTime = looping ? dt : std::min(dt, duration - cycleTime_);
  cycleTime_ += dt;
  if (looping && duration > 0) cycleTime_ = std::fmod(cycleTime_, duration);
  emitAccumulator_ += std::max(0.0f, emissionRate) * emitTime;
  // The fraction carries over: rate 10 and dt 0.25 add 2.5, giving two particles and leaving 0.5.
  // At the cap the whole units are still spent, so no burst follows when room appears.
  while (emitAccumulator_ >= 1) {
    emitAccumulator_ -= 1;
    if (int(particles_.size()) < maxParticles) EmitOne();
  }
  if (!looping && cycleTime_ >= duration) playing_ = false;
}

void ParticleSystem::Awake() {
  Reserve();
}

// With playOnAwake set, every enable calls Play, not just the first.
void ParticleSystem::OnEnable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->particleSystems.Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->particleSystems.Remove(this);
}

void ParticleSystem::Update() {
  // The qualifier is needed because ParticleSystem::time() hides the base class's clock.
  Simulate(Behaviour::time().deltaTime);
}

}  // namespace hh
