#pragma once
// The autopilot's lever work for the excavator's quarry dig (mission 4) and the log loader's lift at the
// log yard (mission 11). Both read the machine's joint angles and what lies round it, and move the
// machine's levers through the hands as a player's fingers would.
#include <memory>

#include "app/autopilot_job.h"

namespace hh::app {

std::unique_ptr<JobRoutine> MakeExcavatorJob();
std::unique_ptr<JobRoutine> MakeLogLoaderJob();

// The lever deflection (-1..1) that brings a joint from `now` to `target` at `rate` degrees a step at
// full deflection: full until the last step, which lands on it; 0 within `within` degrees.
float LeverToward(float now, float target, float rate, float within = 0.5f);

}  // namespace hh::app
