#pragma once
// The playable trucks. Ground at y = 0, +Z forward, origin under the middle of the vehicle's length.
// Attachments: "wheel{axle}{L,R}" (with radius), "seat", "cockpitCamera", "coupling" (fifth wheel or
// rear hitch), "exhaustL"/"exhaustR" (stack tips), "headlightL"/"headlightR".
#include <array>
#include <string_view>

#include "content/art/model.h"

namespace hh::art {

enum class TruckStyle { LongNose, CabOver, Offroad8x8, Dump, Logging };

inline constexpr std::array<TruckStyle, 5> kTruckStyles = {
    TruckStyle::LongNose, TruckStyle::CabOver, TruckStyle::Offroad8x8, TruckStyle::Dump, TruckStyle::Logging};

std::string_view TruckStyleName(TruckStyle style);
Model BuildTruck(TruckStyle style);

// The styles one by one; BuildTruck picks among them.
Model BuildLongNoseTruck();
Model BuildCabOverTruck();
Model BuildOffroadTruck();
Model BuildDumpTruck();  // moving part "dumpBody", pivot on the rear hinge
Model BuildLoggingTruck();

}  // namespace hh::art
