#pragma once
// The autopilot's routine for the ground jobs: the grader levelling the village lane's strip (mission
// 7) and the tractor working the farm field (mission 12). It lowers the tool on its lever until the
// working edge reaches the ground, lets go, and drives the patch lane beside lane (turning round
// beyond each end) until the job's counter moves the guidance on.
#include <memory>

#include "app/autopilot_job.h"

namespace hh::app {

std::unique_ptr<JobRoutine> MakeGraderJob();
std::unique_ptr<JobRoutine> MakeTractorJob();

}  // namespace hh::app
