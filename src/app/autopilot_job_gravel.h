#pragma once
// The gravel run's lever work: standing with the dump body's bed over the building site's gravel bay,
// push the DUMP lever to tip the body until the stones have poured and the bay counted them, then
// pull it back until the body lies down again, so the truck drives to the finish with it down.
#include <memory>

#include "app/autopilot_job.h"

namespace hh::app {

std::unique_ptr<JobRoutine> MakeGravelRunJob();

}  // namespace hh::app
