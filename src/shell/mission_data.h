#pragma once
// The authored mission records: card data (distance, pay, name, description, load) as parallel arrays
// indexed by mission, and the guidance texts each mission shows step by step. Read from JSON once;
// a file that cannot be read or does not hold a consistent set gives an empty set and a logged error.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class Log;

struct InfoTextSO {
  std::vector<int> missionNumber;  // not used by the game's logic
  std::vector<float> kmNumber;     // the route's length, km (the real one: a test holds it to the route)
  std::vector<int> missionPrice;   // $, paid on success
  std::vector<std::string> missionName;
  std::vector<std::string> missionAciklama;  // description
  std::vector<int> missionAgirlikNumber;     // tonnes
  // What a job that carries no cargo is done with ("GRADER"), shown on its card instead of the
  // tonnes; "" for a mission with a load. Optional in the file: absent, every card shows its tonnes.
  std::vector<std::string> missionMachine;
  // Seconds a good run takes: at or under it earns three stars (see StarsFor).
  std::vector<int> parSeconds;
};

// Entry 0 opens the mission, 1 is shown at the loading place, 2 once four logs are loaded.
struct MissionSCO {
  std::vector<std::string> missionInsfoString;
};

inline constexpr size_t kGuidanceEntries = 3;

struct MissionData {
  InfoTextSO info;
  std::vector<MissionSCO> guidance;  // one per mission
  size_t count() const { return info.missionNumber.size(); }
  bool empty() const { return count() == 0; }
};

// source names the data in error messages.
MissionData ParseMissionData(std::string_view json, Log& log, std::string_view source = "mission data");
MissionData LoadMissionData(const std::string& path, Log& log);
// The game's own file: assets/data/missions.json.
std::string DefaultMissionDataPath();

}  // namespace hh
