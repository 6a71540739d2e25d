#pragma once
// Road ribbons lying on y = 0 (lifted 2 cm against z-fighting), slot "asphalt". UVs: u runs 0..1
// across the full width, v counts road widths along the centre line, so the asphalt texture's lane
// lines stay square. Attachments "start" and "end" face along the road, for chaining pieces.
#include <string>
#include <vector>

#include "content/art/model.h"

namespace hh::art {

Model BuildRoadStraight(float length, float width = 8.0f);
// Arc of `angleDegrees` around a centre to the right (+X) for positive angles, left for negative.
Model BuildRoadCurve(float radius, float angleDegrees, float width = 8.0f);

// A ribbon along a centre line with its own heights (world points, in order), its middle drawn with the
// `surface` slot and its shoulders with "verge", lifted `lift` metres over the line.
Model BuildRoadPath(const std::vector<Vector3>& centre, float width, const std::string& surface, float lift);

}  // namespace hh::art
