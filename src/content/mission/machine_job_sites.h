#pragma once
// The job sites of the machines driven as the mission's vehicle, built under the job's object
// ("Missions/Mission<i>/Job", which holds the job's counter) around the place where the machine works.
//   Mission 4, quarry: the excavator stands on the ring between a gravel heap and a skip; it digs a
//   bucketful from the heap, swings round and empties it into the skip; four loads in the skip count.
//   Mission 11, log yard: the log loader slides its grapple under the logs on a rack and tilts it back;
//   four logs held in the grapple count, and the loader (its "JobZone" is what the zones see) carries them to
//   the log deck by the entrance.
#include <string>

#include "content/art/model.h"

namespace hh {
class GameObject;
class Rigidbody;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;

inline constexpr int kQuarryDig = 4;
inline constexpr int kLogYardLift = 11;
// The log rack's middle ahead of the loader's stance: a loader stopped on the marker has its forks under
// the logs (the grapple's hold reaches 2.8 to 5.2 m ahead of the loader's middle).
inline constexpr float kLogRackAhead = 4.4f;

// A loose stone of a job's load, made up front and inactive under `parent` until the load pours it.
struct LooseStone {
  float size;
  float mass;
  const char* tag;
};
Rigidbody& SpawnLooseStone(World& world, MaterialPalette& palette, const art::Model& stone, std::string name,
                           const LooseStone& kind, GameObject& parent);

// What the loading and finish zones see of a machine ("JobZone"): a box round its body, tagged as a
// trailer is.
void TagMachine(World& world, GameObject& machine);

// The HUD's count of the job beside the guidance arrow: `word` and the job's counter out of four.
void AddJobCountGauge(World& world, GameObject& job, const char* word);

// Where the machine stands to do its job: the mission's loading spot, facing the way the work lies.
art::Pose WorkStanceOf(World& world, int mission);

// The excavator's side: its "JobZone" (what the zones see) and its bucket's load; and the
// site: the heap and the skip with its counting zone.
void BuildQuarryJob(World& world, MaterialPalette& palette, GameObject& job, GameObject& excavator);

// The loader's grapple hold (its "Grip", tagged "Trailer", counting what it holds); the rack of logs
// ahead of the stance, and the log deck at the finish.
void BuildLogYardJob(World& world, MaterialPalette& palette, GameObject& job, GameObject& loader);

}  // namespace hh::content
