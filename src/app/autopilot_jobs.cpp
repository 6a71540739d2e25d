/*
 * Pairs a mission index with the routine that works its machine, and reads the guidance's stage
 * off the scene so a routine can tell when its job has been counted.
 */
#include "app/autopilot_job.h"

#include "app/autopilot_job_gravel.h"
#include "app/autopilot_job_ground.h"
#include "app/autopilot_machine_jobs.h"
#include "platform/core/world.h"
#include "shell/route_guidance.h"

namespace hh::app {

namespace {

using Maker = std::unique_ptr<JobRoutine> (*)();

struct JobEntry {
  int mission;
  Maker make;
};

// One line per machine job whose routine is written: {mission index, its maker}.
constexpr JobEntry kJobs[] = {
    {5, &MakeGravelRunJob}, {7, &MakeGraderJob},     {12, &MakeTractorJob},
    {4, &MakeExcavatorJob}, {11, &MakeLogLoaderJob},
};

}  // namespace

int GuidanceStageOf(const World& world) {
  const GameObject* o = world.FindByPath("Guidance");
  const RouteGuidance* g = o ? o->GetComponent<RouteGuidance>() : nullptr;
  return g ? int(g->stage) : 0;
}

std::unique_ptr<JobRoutine> MakeJobRoutine(int mission) {
  // A new routine comes back each time, so phases and counters start afresh with every job.
  for (const JobEntry& e : kJobs)
    if (e.mission == mission && e.make) return e.make();
  return nullptr;
}

}  // namespace hh::app
