#include "app/autopilot_job_ground.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/autopilot_hands.h"
#include "app/autopilot_path.h"
#include "app/autopilot_rig.h"
#include "app/autopilot_turns.h"
#include "content/mission/work_sites.h"
#include "driving/work_spot.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/route_guidance.h"

namespace hh::app {

namespace {

constexpr float kRunIn = 10;      // metres of straight before the patch, so the lane is met square
constexpr float kRunOut = 3;      // past the far end before turning round
constexpr float kWorkSpeed = 3;   // m/s with the tool in the ground
constexpr float kSettle = 0.05f;  // the edge counts as down this far under the spot's reach
constexpr int kRounds = 3;        // times over the lanes before giving up
constexpr float kRoundAside[] = {0, 0.25f, -0.25f};  // of the tool's width, round after round
constexpr float kClear = 0.2f;  // metres over the spot's reach a raised edge stands, at least

struct Tool {
  const char* lever;  // the tool's lever under the HUD's control panel
  float lower;        // the lever's value that moves the edge down
  const char* name;   // for what it is doing
};

class GroundJob : public JobRoutine {
 public:
  explicit GroundJob(Tool tool) : tool_(tool) {}

  JobStep Work(const JobScene& scene, Hands& hands) override {
    if (!Find(scene)) return GaveUp("no work spot or lever for the " + std::string(tool_.name));
    // The job done, the tool comes up clear of the ground before the drive to the finish.
    if (GuidanceStageOf(scene.world) != int(GuidanceStage::LoadingPlace)) return Raise(hands);
    if (!lowered_) return Lower(scene, hands);
    if (!driver_.following() || driver_.arrived()) {
      if (++rounds_ > kRounds)
        return GaveUp("over the lanes " + std::to_string(kRounds) + " times, not done");
      driver_.Follow(Plan(scene), Driver::Limits{kWorkSpeed, 1.0f, 1.2f});
    }
    JobStep step;
    step.drive = driver_.Step(scene.rig, kWorkSpeed, scene.dt);
    step.holdOn = true;  // called on once the job is done, to raise the tool
    char what[96];
    std::snprintf(what, sizeof what, "working the %s over the patch (%.0f %% done)", tool_.name,
                  spot_->progress() * 100);
    doing_ = what;
    return step;
  }

  std::string doing() const override { return doing_; }

 private:
  bool Find(const JobScene& scene) {
    if (spot_ && lever_) return true;
    const std::optional<content::WorkSiteSpec> site = content::WorkSiteOf(scene.mission);
    if (!site) return false;
    const std::string root = "Missions/Mission" + std::to_string(scene.mission) + "/Job/";
    GameObject* patch = scene.world.FindByPath(root + site->patchName);
    GameObject* lever = scene.world.FindByPath(std::string("Canvas/ControlPanel/") + tool_.lever);
    spot_ = patch ? patch->GetComponent<WorkSpot>() : nullptr;
    lever_ = lever ? lever->GetComponent<ui::Slider>() : nullptr;
    site_ = site;
    return spot_ && spot_->tool && lever_;
  }

  float EdgeHeight() const { return spot_->transform().InverseTransformPoint(spot_->tool->position()).y; }

  // Holds the lever down until the edge is in the ground's reach, or the joint stops at its limit.
  JobStep Lower(const JobScene& scene, Hands& hands) {
    const float h = EdgeHeight();
    const bool stopped = std::fabs(h - lastHeight_) < 1e-4f && lowering_ > 10;
    lastHeight_ = h;
    if (h <= spot_->lowBy - kSettle || stopped) {
      hands.LetGoOfLevers();
      lowered_ = true;
      doing_ = "the " + std::string(tool_.name) + " is down";
      return {};
    }
    ++lowering_;
    hands.Lever(*lever_, tool_.lower);
    (void)scene;
    doing_ = "lowering the " + std::string(tool_.name);
    return {};
  }

  // Holds the lever up until the edge stands clear of the ground, or the joint stops at its limit; the
  // machine held still meanwhile.
  JobStep Raise(Hands& hands) {
    JobStep step;
    if (raised_) return step;
    const float h = EdgeHeight();
    const bool stopped = std::fabs(h - lastHeight_) < 1e-4f && raising_ > 10;
    lastHeight_ = h;
    if (h >= spot_->lowBy + kClear || stopped) {
      hands.LetGoOfLevers();
      raised_ = true;
      doing_ = "the " + std::string(tool_.name) + " is up";
      return step;
    }
    ++raising_;
    hands.Lever(*lever_, -tool_.lower);
    doing_ = "raising the " + std::string(tool_.name);
    step.holdOn = true;
    return step;
  }

  // The lanes, alternating in direction, joined by turns round beyond the patch's ends; the first
  // starts where the machine stands.
  DrivePath Plan(const JobScene& scene) const {
    const content::WorkSiteSpec& site = *site_;
    const Transform& patch = spot_->transform();
    const int lanes = std::max(1, int(std::ceil(site.size.x / site.toolWidth - 0.05f)));
    const float apart = site.size.x / float(lanes), half = site.size.y * 0.5f;
    const float radius = TurningRadius(scene.rig);
    // Which way along the patch the machine faces now decides the first lane's direction.
    const Vector3 along = Ground(patch.TransformDirection({0, 0, 1}));
    float dir = Vector3::Dot(scene.rig.heading(), along) >= 0 ? 1.0f : -1.0f;
    std::vector<Vector3> points{scene.rig.RearAxle()};
    for (int i = 0; i < lanes; ++i) {
      // Another round goes over the gaps the last one left: its lanes a quarter of the tool aside.
      const float aside =
          kRoundAside[size_t(std::max(0, rounds_ - 1)) % std::size(kRoundAside)] * site.toolWidth;
      const float x = -site.size.x * 0.5f + apart * (float(i) + 0.5f) + aside;
      const Vector3 start = patch.TransformPoint({x, 0, -dir * (half + kRunIn)});
      const Vector3 end = patch.TransformPoint({x, 0, dir * (half + kRunOut)});
      if (i > 0) {
        const std::vector<TurnWay> ways =
            TurnWays({points.back(), along * -dir}, {start, along * dir}, radius, 1);
        if (!ways.empty())
          points.insert(points.end(), ways.front().points.begin(), ways.front().points.end());
      } else {
        // Onto the first lane a little ahead of the machine, not behind it.
        const Vector3 local = patch.InverseTransformPoint(scene.rig.RearAxle());
        points.push_back(patch.TransformPoint({x, 0, local.z + dir * 8}));
      }
      if (i > 0) points.push_back(start);
      points.push_back(end);
      dir = -dir;
    }
    return DrivePath(points);
  }

  // A little wider than the machine's tightest circle at walking pace.
  static float TurningRadius(const Rig& rig) {
    const float lock = std::clamp(rig.vehicle().maxSteerAngle, 10.0f, 50.0f) * math::kDeg2Rad;
    return rig.wheelbase() / std::tan(lock) * 1.4f + 1.0f;
  }

  JobStep GaveUp(std::string why) {
    doing_ = std::move(why);
    JobStep step;
    step.gaveUp = true;
    return step;
  }

  Tool tool_;
  WorkSpot* spot_ = nullptr;
  ui::Slider* lever_ = nullptr;
  std::optional<content::WorkSiteSpec> site_;
  Driver driver_;
  bool lowered_ = false, raised_ = false;
  int lowering_ = 0, raising_ = 0;
  float lastHeight_ = 1e9f;
  int rounds_ = 0;
  std::string doing_ = "starting";
};

}  // namespace

// The grader's lift lever raises on +; the tractor's implement is written negated, so + lowers it.
std::unique_ptr<JobRoutine> MakeGraderJob() {
  return std::make_unique<GroundJob>(Tool{"GraderPanel/Lift", -1, "blade"});
}

std::unique_ptr<JobRoutine> MakeTractorJob() {
  return std::make_unique<GroundJob>(Tool{"TractorPanel/Implement", 1, "implement"});
}

}  // namespace hh::app
