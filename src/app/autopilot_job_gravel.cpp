#include "app/autopilot_job_gravel.h"

#include <cmath>
#include <string>

#include "app/autopilot_hands.h"
#include "app/autopilot_rig.h"
#include "driving/dump_truck.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"
#include "shell/route_guidance.h"

namespace hh::app {

namespace {

constexpr float kTipped = 45;     // degrees: the body is up, the load pours
constexpr float kDown = 0.5f;     // degrees: the body lies on the frame again
constexpr float kSettle = 0.5f;   // seconds standing still before the lever is pushed
constexpr float kPourTime = 20;   // seconds tipped without the bay counting the load: give up
constexpr float kLowerTime = 10;  // seconds to bring the body down at most

class GravelRun : public JobRoutine {
 public:
  JobStep Work(const JobScene& scene, Hands& hands) override {
    JobStep step;
    seconds_ += scene.dt;
    const DumpTruck* dump = scene.world.FindObjectOfType<DumpTruck>();
    ui::Slider* lever = dump ? dump->dumpSlider.get() : nullptr;
    if (!dump || !lever || !dump->dump) {
      doing_ = "no DUMP lever on the truck";
      step.gaveUp = true;
      return step;
    }
    const float tip = TipAngle(scene.rig.truck(), *dump->dump);
    const bool counted = GuidanceStageOf(scene.world) != int(GuidanceStage::LoadingPlace);
    switch (phase_) {
      case Phase::Settling:
        doing_ = "stopping over the bay";
        if (std::fabs(scene.rig.forwardSpeed()) < 0.1f && seconds_ > kSettle) Next(Phase::Tipping);
        break;
      case Phase::Tipping:
        doing_ = "tipping the body";
        hands.Lever(*lever, lever->maxValue());
        if (counted)
          Next(Phase::Lowering);
        else if (tip >= kTipped)
          Next(Phase::Pouring);
        break;
      case Phase::Pouring:
        doing_ = "pouring the gravel";
        hands.Lever(*lever, lever->maxValue());
        if (counted) Next(Phase::Lowering);
        if (seconds_ > kPourTime) {
          doing_ = "tipped, but the bay did not count the load";
          step.gaveUp = true;
        }
        break;
      case Phase::Lowering:
        doing_ = "lowering the body";
        hands.Lever(*lever, lever->minValue());
        if (tip <= kDown) {
          hands.LetGoOfLevers();
          Next(Phase::Done);
        } else if (seconds_ > kLowerTime) {
          doing_ = "the body does not come down";
          step.gaveUp = true;
        }
        break;
      case Phase::Done:
        doing_ = "gravel tipped";
        break;
    }
    // Once the body is up it comes down again before the truck drives on.
    step.holdOn = phase_ != Phase::Settling && phase_ != Phase::Done;
    return step;
  }

  std::string doing() const override { return doing_; }

 private:
  enum class Phase { Settling, Tipping, Pouring, Lowering, Done };

  void Next(Phase p) {
    phase_ = p;
    seconds_ = 0;
  }

  // How far the body stands up from the truck's frame, in degrees, as one sees it.
  static float TipAngle(const Transform& truck, const Transform& body) {
    const float cosine = Vector3::Dot(truck.up(), body.up());
    return std::acos(std::fmin(1.0f, std::fmax(-1.0f, cosine))) * math::kRad2Deg;
  }

  Phase phase_ = Phase::Settling;
  float seconds_ = 0;
  std::string doing_ = "at the gravel bay";
};

}  // namespace

std::unique_ptr<JobRoutine> MakeGravelRunJob() {
  return std::make_unique<GravelRun>();
}

}  // namespace hh::app
