#pragma once
// The map of the mission world, as authored data: a 2 km square of hills and forest with a town in the
// middle, a river running south into a lake in the south-east (two bridges cross it), a mountain pass
// in the north-east, paved roads that carry traffic and dirt tracks that lead to the loading camps,
// the delivery places and the machines' work sites. Everything else (ground heights, road surfaces,
// lanes, routes) is derived from these tables.
#include <span>

#include "platform/core/math.h"

namespace hh::content::mission_layout {

inline constexpr float kTerrainSize = 2000;  // metres, square, centred on the origin
inline constexpr int kTerrainResolution = 513;
inline constexpr float kTerrainFloor = -10;   // world y of the lowest height the ground can hold
inline constexpr float kTerrainHeight = 150;  // metres of height the ground can hold above its floor
inline constexpr float kWaterLevel = 2;       // the river and the lake

inline constexpr float kPavedWidth = 9;  // two lanes
inline constexpr float kTrackWidth = 6;  // one truck wide

enum class Surface { Paved, Track };

// A road from node to node through its via points (corners are rounded); its first and last point are
// nodes: a junction where roads meet, or the mouth of a place where it ends.
struct RoadDef {
  const char* name;
  Surface surface;
  std::span<const Vector2> points;
};

enum class PlaceKind {
  Depot,        // where a transport mission starts, off the road
  LoadingCamp,  // logs to load: a log crane, its pile and a gate at the mouth
  Delivery,     // where the trailer is parked to finish
  WorkSite,     // where a machine works or starts
  FuelStation,  // pumps beside the road
};

// A flat pad at the end of a road: the road arrives at `mouth` heading `yaw` degrees (0 = +Z, 90 = +X)
// and the pad lies ahead of it, `size.x` wide and `size.y` deep.
struct PlaceDef {
  const char* name;
  PlaceKind kind;
  Vector2 mouth;
  Vector2 size;
};

struct RiverDef {
  std::span<const Vector2> points;  // from its source to the lake
  float width;
  Vector2 lakeCentre;
  float lakeRadius;
};

// Flat ground the terrain settles to: the town's streets, the fields.
struct FlatDef {
  Vector2 centre;
  float radius;
  float height;
  float blend;  // metres over which the ground returns to the hills
};

std::span<const RoadDef> Roads();
std::span<const PlaceDef> Places();
const RiverDef& River();
std::span<const FlatDef> Flats();

// The place of that name; null when none.
const PlaceDef* FindPlace(const char* name);

}  // namespace hh::content::mission_layout
