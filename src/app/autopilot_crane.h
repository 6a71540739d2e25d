#pragma once
// The autopilot at a log crane's lever panel. A small state machine over the joints (slew, boom,
// jib, turn, grab): swing over a loose log, down round it, shut the jaws, up, over the trailer, down
// between the stakes, open, up, until four logs lie in the trailer. Each move closes the loop on the
// joint angles it reads off the crane and on where the grab and the log really are; the levers are
// held by fingers, deflected less as a joint nears its angle, as an operator eases off.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hh {
class CraneControl;
class GameObject;
class GrabHold;
class LogAttechmentNextMisInfo;
class Transform;
class World;
}  // namespace hh

namespace hh::app {

class Hands;
class Rig;

// Joint angles of a crane, as its fields name them: slew (basePlatformArmXRot), boom (ilKolXRot),
// jib (ikinciKolXRot), turn (kancaRotateXRot).
struct CraneJoints {
  float slew = 0, boom = 0, jib = 0, turn = 0;
};

// The joint angles that put the grab's centre at `at` with the jaws' holding axis along world heading
// `holdYaw` (degrees, either way along), worked out from how the crane's parts stand now; false when
// no setting within the joints' limits reaches it. The arm is taken as two links in the slewing plane
// (boom, then jib) with the grab hanging plumb from the jib's tip.
bool SolveReach(const CraneControl& crane, const Transform& grab, Vector3 at, float holdYaw,
                CraneJoints& out);

// Heading of a direction on the ground, degrees: 0 along +Z, 90 along +X.
float HeadingOf(Vector3 direction);

class CraneWork {
 public:
  static constexpr int kLoad = 4;  // logs the trailer takes

  CraneWork(World& world, Hands& hands) : world_(world), hands_(hands) {}

  // The crane whose lever panel shows, nearest the trailer; false when none does.
  bool Find(const Rig& rig);
  // One frame of work.
  void Step(const Rig& rig);
  bool done() const { return step_ == Stage::Done; }
  bool failed() const { return step_ == Stage::GaveUp; }
  const std::string& doing() const { return doing_; }
  int loaded() const;  // logs counted in the trailer

 private:
  enum class Stage { Choose, OverLog, Open, Down, Shut, Lift, OverTrailer, Lower, Release, Up, Done, GaveUp };

  void To(Stage s, std::string what);
  // Holds the levers towards the joints that put the grab at `at`; true once it is there.
  bool MoveTo(Vector3 at, float holdYaw);
  bool Levers(const CraneJoints& want);
  bool Jaws(bool shut);
  GameObject* ChooseLog(const Rig& rig);
  Vector3 DropPoint(const Rig& rig) const;
  float TrailerYaw(const Rig& rig) const;
  float TravelHeight(const Rig& rig) const;

  World& world_;
  Hands& hands_;
  Ref<CraneControl> crane_;
  Ref<GrabHold> grab_;
  Ref<GameObject> panel_;                  // the crane's lever panel, with its GRAB button
  Ref<LogAttechmentNextMisInfo> counter_;  // the trailer's count of the logs in it
  Ref<GameObject> log_;
  std::vector<Ref<GameObject>> tried_;  // logs that would not come
  Stage step_ = Stage::Choose;
  std::string doing_;
  int frames_ = 0;    // in the current stage
  int waitJaws_ = 0;  // frames until the grab button may be pressed again
  int placed_ = 0;    // logs let go over the trailer
  Vector3 logAt_;     // where the chosen log lay
  Vector3 dropAt_;    // where it is let go
  float logYaw_ = 0;
};

}  // namespace hh::app
