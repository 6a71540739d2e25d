#include "app/autopilot_machine_jobs.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/autopilot_hands.h"
#include "app/autopilot_rig.h"
#include "driving/arm_controller.h"
#include "driving/bucket_load.h"
#include "driving/grab_hold.h"
#include "driving/log_kepce_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/ui/slider.h"
#include "shell/route_guidance.h"

namespace hh::app {

float LeverToward(float now, float target, float rate, float within) {
  const float err = target - now;
  if (std::fabs(err) <= within || rate <= 0) return 0;
  return math::Clamp(err / rate, -1.0f, 1.0f);
}

namespace {

// Degrees to turn right (clockwise seen from above) from `from` to face `to`, both on the ground.
float YawRight(Vector3 from, Vector3 to) {
  const float a = std::atan2(from.x, from.z), b = std::atan2(to.x, to.z);
  float d = (b - a) * math::kRad2Deg;
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

// Holds the lever at the deflection that brings its joint to `target` (at rest once there, so a step
// read between two frames never runs past it); true once there.
bool Drive(Hands& hands, const Ref<ui::Slider>& lever, float now, float target, float rate) {
  const float v = LeverToward(now, target, rate);
  hands.Lever(*lever, v);
  return v == 0;
}

// Quarry dig: bucket over the heap, boom down until the open bucket is in the heap, curl it full, boom
// up, slew to the skip, reach out over its middle, open the bucket; and back again until the skip has
// four loads and the guidance moves on.
class ExcavatorJob : public JobRoutine {
 public:
  JobStep Work(const JobScene& scene, Hands& hands) override {
    JobStep step;
    if (!Find(scene.world)) {
      step.gaveUp = true;
      doing_ = "finding the excavator's levers";
      return step;
    }
    if (std::fabs(scene.rig.forwardSpeed()) > 0.2f) {
      doing_ = "stopping";
      step.holdOn = phase_ != Phase::ToHeap;
      return step;  // held on the handbrake
    }
    // The skip full: the arm comes in over the tracks before the drive to the finish.
    if (GuidanceStageOf(scene.world) != int(GuidanceStage::LoadingPlace)) return Stow(hands);
    step.holdOn = true;
    switch (phase_) {
      case Phase::ToHeap:
        ToHeap(hands);
        break;
      case Phase::Dig:
        Dig(hands);
        break;
      case Phase::Curl:
        Curl(hands);
        break;
      case Phase::Lift:
        Lift(hands);
        break;
      case Phase::ToSkip:
        ToSkip(hands);
        break;
      case Phase::Dump:
        Dump(hands);
        break;
    }
    return step;
  }
  std::string doing() const override { return doing_; }

 private:
  enum class Phase { ToHeap, Dig, Curl, Lift, ToSkip, Dump };
  static constexpr float kLiftTo = -20;  // boom up, clear of the skip's sides
  static constexpr float kDigDepth = 3;  // degrees of boom past the heap's surface
  static constexpr float kCurledTo = 60;
  static constexpr float kOpenTo = -35;

  bool Find(const World& world) {
    if (arm_ && load_) return true;
    arm_ = world.FindObjectOfType<Arm_Controller>();
    load_ = world.FindObjectOfType<BucketLoad>();
    skip_ = world.FindByPath("Missions/Mission4/Job/Skip");
    upper_ = arm_ ? arm_->tractor.get() : nullptr;
    return arm_ && load_ && skip_ && upper_ && load_->heap && load_->mouth && arm_->tractorSlider &&
           arm_->logortaSlider && arm_->armSlider && arm_->kovaSlider;
  }
  void Next(Phase p, Hands& hands) {
    phase_ = p;
    hands.LetGoOfLevers();
  }
  // Slew target for a point: the slew lever's +1 turns the upper left, so the angle is the left turn.
  float SlewFor(Vector3 point) const {
    const Transform& machine = arm_->transform();
    const float right = YawRight(Flat(machine.forward()), Flat(point - upper_->position()));
    return math::Clamp(-right, arm_->tractorXRotMin, arm_->tractorXRotMax);
  }
  // Turns the slew toward `point`; true once it faces it.
  bool Slew(Hands& hands, Vector3 point) {
    return Drive(hands, arm_->tractorSlider, arm_->tractorXRot, SlewFor(point), arm_->tractorRate);
  }
  void ToHeap(Hands& hands) {
    doing_ = "slewing to the heap";
    const bool faced = Slew(hands, load_->heap->position());
    const bool open = Drive(hands, arm_->kovaSlider, arm_->kovaArmXRot, 0, arm_->kovaTurnRate);
    if (faced && open) Next(Phase::Dig, hands);
  }
  void Dig(Hands& hands) {
    doing_ = "lowering the bucket into the heap";
    if (load_->InHeap(load_->mouth->position())) {
      digTo_ = std::fmin(arm_->logortaXRot + kDigDepth, arm_->logortaXRotMax);
      Next(Phase::Curl, hands);
      return;
    }
    if (arm_->logortaXRot >= arm_->logortaXRotMax - 0.5f) {
      // The heap is out of the boom's reach down here: reach further out with the arm and try again.
      reach_ -= 10;
      if (reach_ < arm_->upperArmXRotMin) reach_ = arm_->upperArmXRotMax;
      Next(Phase::Lift, hands);
      return;
    }
    hands.Lever(*arm_->logortaSlider, 0.5f);  // slowly: the bucket stops just inside the heap
  }
  void Curl(Hands& hands) {
    doing_ = "curling the bucket full";
    const bool down = Drive(hands, arm_->logortaSlider, arm_->logortaXRot, digTo_, arm_->logTurnRate);
    const bool curled = Drive(hands, arm_->kovaSlider, arm_->kovaArmXRot, kCurledTo, arm_->kovaTurnRate);
    if (down && curled) Next(Phase::Lift, hands);  // full, or curled without a load: lift and try again
  }
  void Lift(Hands& hands) {
    doing_ = "lifting the boom";
    const bool up = Drive(hands, arm_->logortaSlider, arm_->logortaXRot, kLiftTo, arm_->logTurnRate);
    const bool reached = Drive(hands, arm_->armSlider, arm_->upperArmXRot, reach_, arm_->upperArmTurnRate);
    if (!up || !reached) return;
    Next(load_->full() ? Phase::ToSkip : Phase::ToHeap, hands);
  }
  void ToSkip(Hands& hands) {
    doing_ = "slewing to the skip";
    if (!Slew(hands, skip_->transform().position())) return;
    // Reach: the arm curls in (+) to bring the bucket nearer the machine.
    const float want = Vector3::Distance(Flat(skip_->transform().position()), Flat(upper_->position()));
    const float have = Vector3::Distance(Flat(load_->mouth->position()), Flat(upper_->position()));
    const float off = have - want;
    const bool free =
        arm_->upperArmXRot > arm_->upperArmXRotMin + 1 && arm_->upperArmXRot < arm_->upperArmXRotMax - 1;
    if (std::fabs(off) > 0.6f && free) {
      hands.Lever(*arm_->armSlider, math::Clamp(off * 0.6f, -1.0f, 1.0f));
      return;
    }
    Next(Phase::Dump, hands);
  }
  // Facing ahead, the boom up, the arm in and the bucket curled: the way an excavator drives.
  JobStep Stow(Hands& hands) {
    JobStep step;
    if (stowed_) return step;
    doing_ = "stowing the arm";
    const bool faced = Drive(hands, arm_->tractorSlider, arm_->tractorXRot, 0, arm_->tractorRate);
    const bool up = Drive(hands, arm_->logortaSlider, arm_->logortaXRot, kLiftTo, arm_->logTurnRate);
    const bool in =
        Drive(hands, arm_->armSlider, arm_->upperArmXRot, arm_->upperArmXRotMax - 5, arm_->upperArmTurnRate);
    const bool curled = Drive(hands, arm_->kovaSlider, arm_->kovaArmXRot, kCurledTo, arm_->kovaTurnRate);
    stowed_ = faced && up && in && curled;
    if (stowed_) {
      hands.LetGoOfLevers();
      doing_ = "the arm stowed";
    }
    step.holdOn = !stowed_;
    return step;
  }
  void Dump(Hands& hands) {
    doing_ = "emptying the bucket over the skip";
    if (Drive(hands, arm_->kovaSlider, arm_->kovaArmXRot, kOpenTo, arm_->kovaTurnRate))
      Next(Phase::ToHeap, hands);
  }

  Arm_Controller* arm_ = nullptr;
  BucketLoad* load_ = nullptr;
  GameObject* skip_ = nullptr;
  Transform* upper_ = nullptr;
  Phase phase_ = Phase::ToHeap;
  float digTo_ = 0;
  float reach_ = 0;
  bool stowed_ = false;
  std::string doing_ = "starting";
};

// Log yard: from where the autopilot stopped, creep on until the rack's logs lie over the forks (in the
// grapple's hold), stop, tilt the grapple back; four held move the guidance on.
class LogLoaderJob : public JobRoutine {
 public:
  JobStep Work(const JobScene& scene, Hands& hands) override {
    JobStep step;
    if (!Find(scene.world)) {
      step.gaveUp = true;
      doing_ = "finding the loader's levers";
      return step;
    }
    if (!under_) {
      under_ = LogsOverTheForks(scene.world) >= kWanted;
      if (!under_) {
        doing_ = "creeping up to the rack";
        step.gaveUp = ++crept_ > kCreepFrames;
        step.drive.brake = scene.rig.forwardSpeed() > kCreep;
        step.drive.pedal = !step.drive.brake;
        return step;
      }
    }
    step.holdOn = true;
    if (std::fabs(scene.rig.forwardSpeed()) > 0.2f) {
      doing_ = "stopping under the logs";
      return step;
    }
    // Four held: the load comes up off the rack before the drive to the deck, the grapple kept back.
    if (GuidanceStageOf(scene.world) != int(GuidanceStage::LoadingPlace)) return Lift(hands);
    if (!Drive(hands, loader_->kovaSlider, loader_->kovaArmXRot, hold_->holdFrom - 20,
               loader_->kovaTurnRate)) {
      doing_ = "tilting the grapple back";
      return step;
    }
    doing_ = "holding " + std::to_string(hold_->heldCount()) + " logs, fewer than four";
    step.gaveUp = ++waited_ > 120;  // two seconds tilted back without four logs
    return step;
  }
  std::string doing() const override { return doing_; }

 private:
  // The arm lifted by a few degrees (up is the lever's minus side), the grapple held back.
  JobStep Lift(Hands& hands) {
    JobStep step;
    if (lifted_) return step;
    if (liftTo_ > 1e8f) liftTo_ = std::fmax(loader_->upperArmXRotMin, loader_->upperArmXRot - kLiftBy);
    doing_ = "lifting the logs off the rack";
    const bool up =
        Drive(hands, loader_->armSlider, loader_->upperArmXRot, liftTo_, loader_->upperArmTurnRate);
    const bool back =
        Drive(hands, loader_->kovaSlider, loader_->kovaArmXRot, hold_->holdFrom - 20, loader_->kovaTurnRate);
    lifted_ = up && back;
    if (lifted_) {
      hands.LetGoOfLevers();
      doing_ = "the logs lifted";
    }
    step.holdOn = !lifted_;
    return step;
  }

  static constexpr float kLiftBy = 12;          // degrees of arm, off the rack and clear of the ground
  static constexpr int kWanted = 5;             // logs over the forks before it stops (four are the job)
  static constexpr float kCreep = 0.8f;         // m/s
  static constexpr int kCreepFrames = 60 * 30;  // half a minute

  bool Find(const World& world) {
    if (!loader_) loader_ = world.FindObjectOfType<LogKepceController>();
    if (!hold_) {
      std::vector<GrabHold*> holds;
      world.FindObjectsOfType(holds);
      for (GrabHold* h : holds)
        if (h->loader) hold_ = h;
    }
    return loader_ && hold_ && loader_->kovaSlider;
  }
  // Logs whose middle lies in the grapple's hold, as the driver sees them over the forks.
  int LogsOverTheForks(const World& world) const {
    const Transform& grip = hold_->transform();
    const BoxCollider* box = grip.gameObject().GetComponent<BoxCollider>();
    if (!box) return 0;
    std::vector<GameObject*> logs;
    world.FindGameObjectsWithTag("wood", logs);
    int n = 0;
    for (const GameObject* log : logs) {
      const Vector3 p = grip.InverseTransformPoint(log->transform().position()) - box->center;
      if (std::fabs(p.x) < box->size.get().x && std::fabs(p.y) < box->size.get().y / 2 &&
          std::fabs(p.z) < box->size.get().z / 2)
        ++n;
    }
    return n;
  }

  LogKepceController* loader_ = nullptr;
  GrabHold* hold_ = nullptr;
  bool under_ = false, lifted_ = false;
  float liftTo_ = 1e9f;
  int crept_ = 0;
  int waited_ = 0;
  std::string doing_ = "starting";
};

}  // namespace

std::unique_ptr<JobRoutine> MakeExcavatorJob() {
  return std::make_unique<ExcavatorJob>();
}

std::unique_ptr<JobRoutine> MakeLogLoaderJob() {
  return std::make_unique<LogLoaderJob>();
}

}  // namespace hh::app
