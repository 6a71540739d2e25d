#pragma once
// A distance as the HUD and the mission cards show it, the unit straight after the number: metres
// below a kilometre (to `step` metres), kilometres with one decimal below ten, whole kilometres above.
#include <string>

namespace hh {

std::string DistanceText(float metres, float step = 1);

}  // namespace hh
