#pragma once
// The work of the missions driven without the trailer. Each job has a "Job" object under its mission
// root holding the job's counter (the same counter a trailer's logs fill: the fourth piece of work
// moves the guidance and the markers on) and the job's places; the part of the machine that the
// loading and finish zones see carries the tag "Trailer", as a trailer does.
//   Mission 5, gravel run: the dump truck starts loaded at the gravel pit; tipped over the building
//   site's gravel bay ("Job/GravelBay") the load pours out and each stone landing in the bay counts.
//   Missions 7 and 12, ground work: the grader levels a gravel strip, the tractor works a field
//   (work_sites); each quarter of the work done counts.
namespace hh {
class GameObject;
class LogAttechmentNextMisInfo;
class OpenNextLocation;
class PassInfo;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;

inline constexpr int kGravelRun = 5;
inline constexpr int kGravelLoad = 6;  // stones in the body; four in the bay do the job

// Builds the selected mission's job under its root; a mission without a job builds nothing.
void BuildMachineJob(World& world, MaterialPalette& palette, int mission, GameObject& root,
                     PassInfo& guidance, OpenNextLocation& targets);

// What the guidance arrow tells the player to do at the mission's first place: "LOAD" on a transport.
const char* WorkWordOf(int mission);
// What it says once that is done, on the way to the delivery place: "DELIVER" where a load is carried
// there, "PARK" where the work is done and the machine is only parked.
const char* NextWordOf(int mission);

// The counter of the mission's loading stage: the trailer's load zone, or the job's.
LogAttechmentNextMisInfo* MissionCounterOf(World& world, int mission);

}  // namespace hh::content
