#pragma once
// The mission's weather: every third mission (2, 5, 8, 11) runs under rain — a grey sky, closer fog,
// a dimmer sun, falling streaks that travel with the truck and the sound of rain.
#include "platform/core/math.h"

namespace hh {
class World;
}

namespace hh::content {

bool IsRainyMission(int mission);

// The sky, fog and light of the chosen weather, and for rain its effect (picked up by the truck 2 s
// into the scene), first spread over the truck's start. Returns the sun's intensity.
float SetWeather(World& world, bool rain, Vector3 start);

}  // namespace hh::content
