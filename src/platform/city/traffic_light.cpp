/*
 * Runs each light's green, amber and red cycle on its own clock, lights the matching lamp and
 * enters the light in its road's list of stops while it is enabled. OnEnable restarts the clock,
 * Update advances it, and both take the phase from PhaseAt. The switcher separately shows one of
 * up to three sets of lights to suit the driving side.
 */
#include "platform/city/traffic_light.h"

#include <cmath>

#include "platform/city/road_segment.h"
#include "platform/core/world.h"

namespace hh {

HH_BIND(TrafficLight) {
  b.field("road", &TrafficLight::road);
  b.field("side", &TrafficLight::side);
  b.field("node", &TrafficLight::node);
  b.field("greenTime", &TrafficLight::greenTime);
  b.field("amberTime", &TrafficLight::amberTime);
  b.field("redTime", &TrafficLight::redTime);
  b.field("offset", &TrafficLight::offset);
  b.field("greenLamp", &TrafficLight::greenLamp);
  b.field("amberLamp", &TrafficLight::amberLamp);
  b.field("redLamp", &TrafficLight::redLamp);
  b.readonly("phase", [](const TrafficLight& l) { return int(l.phase()); });
}

HH_BIND(TrafficLightSwitcher) {
  b.field("side", &TrafficLightSwitcher::side);
  b.field("rightHandLights", &TrafficLightSwitcher::rightHandLights);
  b.field("leftHandLights", &TrafficLightSwitcher::leftHandLights);
  b.field("leftHandAltLights", &TrafficLightSwitcher::leftHandAltLights);
  b.method("SetSide", &TrafficLightSwitcher::SetSide);
}

// Copies the settings only; the running clock and phase are left out, and OnEnable sets them for
// the copy.
TrafficLight::TrafficLight(const TrafficLight& o)
    : Behaviour(o),
      road(o.road),
      side(o.side),
      node(o.node),
      greenTime(o.greenTime),
      amberTime(o.amberTime),
      redTime(o.redTime),
      offset(o.offset),
      greenLamp(o.greenLamp),
      amberLamp(o.amberLamp),
      redLamp(o.redLamp) {}

void TrafficLight::OnEnable() {
  clock_ = 0;
  phase_ = PhaseAt(0);
  shown_ = false;
  ShowLamps();
  if (RoadSegment* r = road.get()) r->AddStop(*this);
}

void TrafficLight::Start() {
  // Catches a road assigned after OnEnable ran; a repeated AddStop leaves a single entry.
  if (RoadSegment* r = road.get()) r->AddStop(*this);
}

void TrafficLight::OnDisable() {
  if (RoadSegment* r = road.get()) r->RemoveStop(*this);
}

LightPhase TrafficLight::PhaseAt(float t) const {
  const float cycle = greenTime + amberTime + redTime;
  if (cycle <= 0) return LightPhase::Green;
  // The second fmod brings a negative offset into range: with a cycle of 25 and t + offset = -5,
  // the time in the cycle is 20. A cycle of zero has already returned, so there is no division by
  // it.
  const float at = std::fmod(std::fmod(t + offset, cycle) + cycle, cycle);
  if (at < greenTime) return LightPhase::Green;
  if (at < greenTime + amberTime) return LightPhase::Amber;
  return LightPhase::Red;
}

void TrafficLight::Update() {
  clock_ += time().deltaTime;
  const LightPhase now = PhaseAt(clock_);
  if (now == phase_ && shown_) return;
  phase_ = now;
  ShowLamps();
}

void TrafficLight::ShowLamps() {
  shown_ = true;
  const auto show = [](const Ref<GameObject>& lamp, bool on) {
    if (GameObject* g = lamp.get(); g && g->activeSelf() != on) g->SetActive(on);
  };
  show(greenLamp, phase_ == LightPhase::Green);
  show(amberLamp, phase_ == LightPhase::Amber);
  show(redLamp, phase_ == LightPhase::Red);
}

void TrafficLightSwitcher::SetSide(int drivingSide) {
  side = drivingSide;
  GameObject* right = rightHandLights.get();
  GameObject* left = leftHandLights.get();
  GameObject* alt = leftHandAltLights.get();
  // Side 2 falls back to the left-hand set when there is no alternative one. If the chosen set is
  // null, the others are still switched off.
  GameObject* shown = side == 0 ? right : (side == 2 && alt ? alt : left);
  for (GameObject* set : {right, left, alt})
    if (set) set->SetActive(set == shown);
}

}  // namespace hh
