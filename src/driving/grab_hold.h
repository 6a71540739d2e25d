#pragma once
// A crane's grab holds what it caught: while the jaws are shut, a log the grab's carrying zone has
// taken rides with the grab as a kinematic body (a loose body slips out of the jaws as the crane
// swings); when the jaws open, or another zone takes the log, it is a free body again and falls.
// A log loader's grapple holds the same way while it is tilted back (its tool's angle at or below
// `holdFrom`); a job may count what the grab holds. Open jaws tell whether a log lies between them, so
// a player looking down on the crane knows that shutting now would catch it.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class CraneControl;
class LogAttechmentNextMisInfo;
class LogKepceController;
class Rigidbody;

class GrabHold : public Behaviour {
  HH_CLASS(GrabHold, Behaviour)

 public:
  Ref<CraneControl> crane;
  float shutFrom = 48;  // first jaw's angle (kancaRot1, degrees; shut at 60) from which the jaws hold
  Ref<LogKepceController> loader;         // instead of a crane: its grapple (kovaArmXRot) holds tilted back
  float holdFrom = -15;                   // the grapple's angle at or below which it holds
  Ref<LogAttechmentNextMisInfo> counter;  // one more for each log caught, one less for each let go

  void FixedUpdate() override;
  void OnTriggerStay(Collider& other) override;
  bool shut() const;
  bool logBetweenJaws() const { return between_; }  // a loose log inside the jaws' reach, last step
  int heldCount() const { return int(held_.size()); }
  bool holding() const { return !held_.empty(); }

 private:
  void LetGoOfStrays(bool shut);
  void HoldCaught();
  void DropAll();

  std::vector<Ref<Rigidbody>> held_;
  bool seen_ = false;     // a log reported inside since the last step
  bool between_ = false;  // ...as of the last step
};

}  // namespace hh
