#pragma once
// Where things stand in the mission world. The ground is a flat basin (radius kFlatRadius) ringed by
// rolling hills; a road loop runs round the basin, with a sawmill yard off its east side and a
// warehouse yard off its west side.
#include "platform/core/math.h"

namespace hh::content::mission_layout {

inline constexpr float kTerrainSize = 1200;  // metres, square, centred on the origin
inline constexpr int kTerrainResolution = 257;
inline constexpr float kHillHeight = 46;  // metres from the basin floor to the highest crest
inline constexpr float kFlatRadius = 190;
inline constexpr float kHillBlend = 130;

// The loop: two straights along Z at x = +-kLoopHalfWidth, joined by half circles.
inline constexpr float kLoopHalfWidth = 60;
inline constexpr float kLoopHalfLength = 90;
inline constexpr float kRoadWidth = 9;

// Yards: paved pads leading off the loop.
inline constexpr Vector3 kSawmillYard{82, 0, 10};      // centre of the east pad
inline constexpr Vector3 kWarehouseYard{-82, 0, -20};  // centre of the west pad
inline constexpr float kYardLength = 34;
inline constexpr float kYardWidth = 16;

inline constexpr Vector3 kSawmill{124, 0, 10};
inline constexpr Vector3 kLoadingPlace{86, 0, 10};
inline constexpr Vector3 kWarehouse{-124, 0, -20};
inline constexpr Vector3 kDeliveryPlace{-86, 0, -20};
inline constexpr Vector3 kFuelStation{-32, 0, 40};
inline constexpr Vector3 kGate{66.5f, 0, 10};  // across the sawmill yard's mouth

// The truck starts heading north in a lay-by beside the west straight, clear of its lanes (traffic
// passes it by), its trailer behind it; it pulls out onto the northbound lane.
inline constexpr Vector3 kLayBy{-kLoopHalfWidth + kRoadWidth * 0.5f + 4.5f, 0, -48};  // south end, centre
inline constexpr float kLayByLength = 40;
inline constexpr float kLayByWidth = 9;
inline constexpr Vector3 kStart{kLayBy.x + 1, 0, -25};
inline constexpr Vector3 kStartLogs{-44, 0, -52};  // a few loose logs beside the start

}  // namespace hh::content::mission_layout
