#pragma once
// The mission autopilot: a player, not a cheat. It reads what a player sees or senses (where the
// truck, the trailer, the traffic and the logs are, the guidance target, the speedometer, the crane's
// joints) and acts only through the input layer: the pedal, the wheel, the gear lever and the
// handbrake, lever sliders, taps on buttons and keys. Started in the menu it opens the selected
// mission from its card; in a mission it drives to the loading place, loads the trailer with the
// crane, drives to the delivery place, parks and presses PARK. The same seed and frame time give the
// same run.
#include <memory>
#include <string>

#include "app/autopilot_crane.h"
#include "app/autopilot_driver.h"
#include "app/autopilot_hands.h"
#include "app/autopilot_rig.h"
#include "app/autopilot_traffic.h"

namespace hh {
class World;
}

namespace hh::app {

class JobRoutine;
class RoutePlanner;

class Autopilot {
 public:
  explicit Autopilot(World& world);
  ~Autopilot();

  // After the result screen, CONTINUE back to the menu before it counts as done.
  void BackToMenu() { backToMenu_ = true; }

  // Reads the scene and queues this frame's input; call before the frame runs.
  void BeforeFrame();
  // Lifts what was only tapped; call after the frame ran.
  void AfterFrame();

  // The result screen is up (finished) or the run cannot go on (out of fuel).
  bool done() const {
    return phase_ == Phase::Home || phase_ == Phase::Failed || (phase_ == Phase::Finished && !backToMenu_);
  }
  bool finished() const { return phase_ == Phase::Finished || phase_ == Phase::Home; }
  // One line: "autopilot: mission 0 finished in 03:12, fuel used 2.4 liter, pay 1900, traffic hits 0",
  // or what it was doing when it stopped.
  std::string Outcome() const;
  // Keys up and fingers lifted, as a player who lets go.
  void LetGo();

 private:
  enum class Phase { Menu, Starting, ToLoading, Loading, ToDelivery, Parking, Finished, Home, Failed };

  void Menu();
  void Starting();
  void Drive(Vector3 target, Phase next);
  bool ThereYet(Phase next) const;
  void PassWreck(Vector3 wreck, float noseAlong);
  // With HH_AUTOPILOT_TRACE set, a line twice a second on how the drive goes.
  void Trace(const Controls& c);
  void TraceHit();
  void Loading();
  void Working();
  void Parking();
  void Leaving();
  void Apply(const Controls& c);
  void ToPhase(Phase p, std::string why = {});
  void Note(const std::string& line);
  bool Shown(const char* path) const;
  int Stage() const;  // the guidance's stage; 0 without guidance
  Vector3 Target() const;
  float Seconds() const;

  World& world_;
  Hands hands_;
  Rig rig_;
  Driver driver_;
  TrafficWatch traffic_;
  CraneWork crane_;
  std::unique_ptr<RoutePlanner> planner_;
  std::unique_ptr<JobRoutine> job_;  // a machine job's lever work, when the mission is one
  bool jobHoldsOn_ = false;          // the job asked to go on after the guidance moved on
  Phase phase_ = Phase::Menu;
  std::string doing_;        // what the current phase is about, for the outcome line
  double phaseStart_ = 0;    // unscaled seconds
  int gearWait_ = 0;         // frames until the gear lever may be moved again
  int plannedBackOffs_ = 0;  // the driver's back-offs when the path was planned
  float noseToNose_ = 0;     // seconds stopped with a car waiting right in front
  int passWait_ = 0;         // frames until the next look for a way round a wreck
  float passShift_ = 0;      // metres sideways the way round wrecks took; 0 on the planned way
  DrivePath base_;           // the way as planned, before any way round a wreck
  Vector3 lastTarget_;       // where the path was planned to
  int mission_ = 0;
  int moneyAtStart_ = 0;
  int traceFrames_ = 0;
  int hitsSeen_ = 0;
  bool trace_ = false;
  bool backToMenu_ = false;
  std::string result_;  // the outcome line, kept once the result screen showed
};

}  // namespace hh::app
