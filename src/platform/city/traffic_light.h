#pragma once
// Traffic lights. A light stands at one node of one lane of a road segment and cycles green, amber,
// red on its own clock (game time, so it stops while paused); cars stop before its node unless it is
// green. A side switcher shows the light set that belongs to the driving side.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class RoadSegment;

enum class LightPhase { Green = 0, Amber = 1, Red = 2 };

class TrafficLight : public Behaviour {
  HH_CLASS(TrafficLight, Behaviour)

 public:
  Ref<RoadSegment> road;
  int side = 0;
  int node = 0;  // cars stop short of this node of the lane
  float greenTime = 12;
  float amberTime = 3;
  float redTime = 15;
  float offset = 0;  // seconds into the cycle at the start
  // Lamps: the one of the current phase is shown, the others hidden.
  Ref<GameObject> greenLamp;
  Ref<GameObject> amberLamp;
  Ref<GameObject> redLamp;

  TrafficLight() = default;
  TrafficLight(const TrafficLight& o);

  LightPhase phase() const { return phase_; }
  bool green() const { return phase_ == LightPhase::Green; }

  // Registers with its road when enabled, and again at the first run for a road set after that.
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  LightPhase PhaseAt(float t) const;
  void ShowLamps();

  float clock_ = 0;
  LightPhase phase_ = LightPhase::Green;
  bool shown_ = false;
};

// Shows the light set of the driving side: 0 right-hand, 1 left-hand, 2 the alternative left-hand set
// (the left-hand set when there is no alternative).
class TrafficLightSwitcher : public Behaviour {
  HH_CLASS(TrafficLightSwitcher, Behaviour)

 public:
  int side = 0;
  Ref<GameObject> rightHandLights;
  Ref<GameObject> leftHandLights;
  Ref<GameObject> leftHandAltLights;

  void SetSide(int drivingSide);
};

}  // namespace hh
