#pragma once
// A machine job's own lever work, plugged into the autopilot. The autopilot drives the machine to the
// job's place as it drives a truck to a loading place (the guidance's loading stage and target); once
// it stands there it hands over: every frame, while the guidance stays at that stage, it calls the
// job's routine, which looks at the scene and works the levers, keys and buttons through the hands
// (the same input path a player's fingers take). When the job's counter moves the guidance on, the
// autopilot takes over again: to the finish, park, PARK.
// A routine reads the scene and writes nothing in it; what it asks of the rig's pedal, wheel, gear
// lever and handbrake it returns, and the autopilot applies that with its own hands.
#include <memory>
#include <string>

#include "app/autopilot_driver.h"
#include "platform/core/math.h"

namespace hh {
class World;
}

namespace hh::app {

class Hands;
class Rig;

// What a routine may look at this frame.
struct JobScene {
  const World& world;  // find objects and read where they are; change nothing
  const Rig& rig;      // the driven machine: its wheels, its load zone tagged "Trailer", its speed
  int mission = 0;
  Vector3 target;  // the guidance's target (the job's place)
  float dt = 0;    // seconds this frame
};

// What a routine did this frame.
struct JobStep {
  Controls drive = Stopped();  // the rig's pedal, wheel, lever and handbrake; held still by default
  bool gaveUp = false;         // the job cannot be done: the autopilot stops with `doing()`
  bool holdOn = false;         // called again even once the guidance moved on (putting things away)

  static Controls Stopped() { return Controls::Held(); }
};

class JobRoutine {
 public:
  virtual ~JobRoutine() = default;
  // One frame at the job's place: levers, keys and buttons through `hands`; the rig's controls back.
  virtual JobStep Work(const JobScene& scene, Hands& hands) = 0;
  // What it is doing, for the outcome line and the trace ("tipping the body", ...).
  virtual std::string doing() const = 0;
};

// The guidance's stage as the HUD shows it (a `GuidanceStage`); 0 without guidance. A routine that
// goes on after the guidance moved on (putting its tool away) reads it.
int GuidanceStageOf(const World& world);

// The routine for a mission's machine job; null when the mission has none (a truck and trailer
// mission, whose loading place the crane work serves, or a job nobody wrote a routine for yet).
std::unique_ptr<JobRoutine> MakeJobRoutine(int mission);

}  // namespace hh::app
