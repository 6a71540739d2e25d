#pragma once
// The log semi-trailer and the logs it carries.
#include <array>

#include "content/art/model.h"

namespace hh::art {

// 12.5 m log trailer: bunks with stakes, landing legs, tandem rear axles. Attachments "kingpin"
// (couples onto a truck's "coupling"), "loadZone" (centre of the log space), wheels and tail lights.
Model BuildSemiTrailer();

struct LogSize {
  float length;
  float radius;
};
inline constexpr std::array<LogSize, 4> kLogSizes = {
    {{4.0f, 0.22f}, {6.0f, 0.28f}, {8.0f, 0.32f}, {11.0f, 0.38f}}};

// A log lying along Z, centred: bark side in slot "bark", cut ends in "woodEnd". The seed varies its
// taper and the twist of its bark seam.
Model BuildLog(LogSize size, uint32_t seed = 1);

}  // namespace hh::art
