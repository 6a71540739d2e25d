#pragma once
// The ground jobs of the machine missions: a patch of ground on the job's site that the machine works
// with its tool held down (WorkSpot), drawn as a grid of cells that change as they are worked, staked
// along its sides, and a HUD gauge of the work done.
//   Mission 7, village lane: a strip of heaped gravel two grader blades wide, levelled with the blade.
//   Mission 12, farm field: a field of stubble three implements wide, worked with the tractor's implement.
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace hh {
class GameObject;
class Transform;
class WorkSpot;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;

inline constexpr int kVillageLane = 7;
inline constexpr int kFarmField = 12;

struct WorkSiteSpec {
  int mission = 0;
  const char* patchName = "";  // the patch under "Job": "Strip", "Field"
  const char* word = "";       // the gauge's word: "LEVELLED", "WORKED"
  const char* arrowWord = "";  // what the guidance arrow says to do there: "LEVEL", "WORK"
  Vector2 size;                // across, along (metres)
  int cellsAcross = 0, cellsAlong = 0;
  float startIn = 0;          // the patch's near end, metres from the site's middle towards its back
  const char* toolPart = "";  // the machine's part that carries the working edge
  Vector3 edge;               // the edge's middle in that part's frame; the edge runs along its X
  float toolWidth = 0;
  // The tool's joint (stored lever angle) with the edge just in the ground and raised clear of it; the
  // machine starts with it raised.
  float toolDown = 0, toolUp = 0;
};

// The description of a mission's ground job; none for other missions.
std::optional<WorkSiteSpec> WorkSiteOf(int mission);

// Where the patch lies: its middle on the ground and its frame (+Z along the patch, into the site).
struct PatchPose {
  Vector3 centre;
  Quaternion rotation;
  Vector3 At(Vector3 local) const { return centre + rotation * local; }
};
PatchPose PatchPoseOf(World& world, const WorkSiteSpec& spec);

// Builds the patch, its stakes and the HUD gauge under the job object; the machine's edge (found on
// `machine` by the part name it gives, when given) becomes the spot's tool. Returns the spot.
WorkSpot& BuildWorkSite(World& world, MaterialPalette& palette, const WorkSiteSpec& spec, GameObject& job,
                        GameObject* machine);

}  // namespace hh::content
