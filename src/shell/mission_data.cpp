/*
 * Turns the mission JSON into a MissionData, or into an empty one with a single logged error.
 * LoadMissionData reads the file and passes its text to ParseMissionData, which reads the mission
 * table, then the guidance texts, then compares their lengths. One Reader goes through all the
 * steps and carries the first problem found, which decides whether the next stage runs. The result
 * is all or nothing, so callers do not receive half-read data.
 */
#include "shell/mission_data.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/core/log.h"

namespace hh {

namespace {

using nlohmann::json;

// Collects the first problem found; later checks are skipped once one is recorded.
struct Reader {
  std::string problem;
  bool ok() const { return problem.empty(); }
  // Later failures are often results of the first, so that one is kept for the log.
  void Fail(std::string what) {
    if (ok()) problem = std::move(what);
  }
};

// The pointer leads into the parsed tree and is good only while the root value lives. Null covers
// both a missing member and a parent that is not an object.
const json* Member(const json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

std::optional<int> AsInt(const json& value) {
  // The parser stores non-negative whole numbers as unsigned, and is_number_integer accepts those
  // too, so they are handled first. Otherwise a value too big for int64_t could wrap before the
  // range test. 2147483648 is refused here, one above the largest int; 3.0 is refused below as it
  // is not an integer.
  if (value.is_number_unsigned()) {
    const auto v = value.get<uint64_t>();
    if (v > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
    return int(v);
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto v = value.get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return int(v);
}

const json* ArrayMember(const json& object, std::string_view name, Reader& reader) {
  const json* array = Member(object, name);
  if (!array || !array->is_array()) {
    reader.Fail("\"" + std::string(name) + "\" is missing or not an array");
    return nullptr;
  }
  return array;
}

// An empty result can mean an empty array or a failure, so callers have to ask the reader which it
// was. One bad entry discards the whole array.
std::vector<int> IntArray(const json& object, std::string_view name, bool nonNegative, Reader& reader) {
  std::vector<int> out;
  const json* array = ArrayMember(object, name, reader);
  if (!array) return out;
  for (const json& item : *array) {
    const std::optional<int> v = AsInt(item);
    if (!v || (nonNegative && *v < 0)) {
      reader.Fail("\"" + std::string(name) + "\" holds an entry that is not a" +
                  (nonNegative ? " non-negative" : "n") + " integer");
      return {};
    }
    out.push_back(*v);
  }
  return out;
}

std::vector<float> NonNegativeNumberArray(const json& object, std::string_view name, Reader& reader) {
  std::vector<float> out;
  const json* array = ArrayMember(object, name, reader);
  if (!array) return out;
  for (const json& item : *array) {
    // Anything that is not a number becomes -1, so the range test below rejects it along with real
    // negatives. The upper bound keeps the conversion to float in range: 1e39 is refused.
    const double v = item.is_number() ? item.get<double>() : -1;
    if (!(v >= 0 && v <= std::numeric_limits<float>::max())) {
      reader.Fail("\"" + std::string(name) + "\" holds an entry that is not a non-negative number");
      return {};
    }
    out.push_back(float(v));
  }
  return out;
}

std::vector<std::string> StringArray(const json& object, std::string_view name, Reader& reader) {
  std::vector<std::string> out;
  const json* array = ArrayMember(object, name, reader);
  if (!array) return out;
  for (const json& item : *array) {
    if (!item.is_string()) {
      reader.Fail("\"" + std::string(name) + "\" holds an entry that is not a string");
      return {};
    }
    out.push_back(item.get<std::string>());
  }
  return out;
}

InfoTextSO ReadInfo(const json& root, Reader& reader) {
  InfoTextSO info;
  const json* object = Member(root, "InfoTextSO");
  if (!object || !object->is_object()) {
    reader.Fail("\"InfoTextSO\" is missing or not an object");
    return info;
  }
  // Mission numbers are the one integer list here that may hold negative values.
  info.missionNumber = IntArray(*object, "missionNumber", false, reader);
  info.kmNumber = NonNegativeNumberArray(*object, "kmNumber", reader);
  info.missionPrice = IntArray(*object, "missionPrice", true, reader);
  info.missionName = StringArray(*object, "missionName", reader);
  info.missionAciklama = StringArray(*object, "missionAciklama", reader);
  info.missionAgirlikNumber = IntArray(*object, "missionAgirlikNumber", true, reader);
  info.parSeconds = IntArray(*object, "parSeconds", true, reader);
  // This list is optional. When absent it stays empty, which CheckLengths accepts; when present it
  // must be an array of strings, one for each mission.
  if (Member(*object, "missionMachine")) info.missionMachine = StringArray(*object, "missionMachine", reader);
  for (int par : info.parSeconds)
    if (par == 0) reader.Fail("\"parSeconds\" holds a zero par time");
  return info;
}

std::vector<MissionSCO> ReadGuidance(const json& root, Reader& reader) {
  std::vector<MissionSCO> guidance;
  const json* array = ArrayMember(root, "MissionSCO", reader);
  if (!array) return guidance;
  for (const json& item : *array) {
    MissionSCO mission{StringArray(item, "missionInsfoString", reader)};
    if (!reader.ok()) return {};
    // Sets a minimum only: extra texts are kept, while one short mission rejects the whole file.
    if (mission.missionInsfoString.size() < kGuidanceEntries) {
      reader.Fail("a \"missionInsfoString\" has fewer than " + std::to_string(kGuidanceEntries) + " texts");
      return {};
    }
    guidance.push_back(std::move(mission));
  }
  return guidance;
}

// The arrays are parallel: index i in each describes the same mission. Seven mission numbers with
// six names are therefore refused, as some index would have no name.
void CheckLengths(const MissionData& data, Reader& reader) {
  const InfoTextSO& info = data.info;
  const size_t n = info.missionNumber.size();
  const bool equal = info.kmNumber.size() == n && info.missionPrice.size() == n &&
                     info.missionName.size() == n && info.missionAciklama.size() == n &&
                     info.missionAgirlikNumber.size() == n && info.parSeconds.size() == n &&
                     (info.missionMachine.empty() || info.missionMachine.size() == n) &&
                     data.guidance.size() == n;
  if (!equal)
    reader.Fail("the mission arrays differ in length");
  else if (n == 0)
    reader.Fail("no missions");
}

}  // namespace

MissionData ParseMissionData(std::string_view text, Log& log, std::string_view source) {
  // With exceptions off, malformed text gives a discarded value instead of a throw, and it is
  // reported like other problems.
  const json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  Reader reader;
  if (root.is_discarded()) reader.Fail("not valid JSON");
  MissionData data;
  if (reader.ok()) data.info = ReadInfo(root, reader);
  if (reader.ok()) data.guidance = ReadGuidance(root, reader);
  if (reader.ok()) CheckLengths(data, reader);
  if (reader.ok()) return data;
  log.Error("Cannot load missions from " + std::string(source) + ": " + reader.problem);
  // What was read before the failure is dropped, so an empty result is the sign of failure; a file
  // with no missions ends here as well.
  return {};
}

MissionData LoadMissionData(const std::string& path, Log& log) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    log.Error("Cannot load missions from " + path + ": the file cannot be opened");
    return {};
  }
  std::ostringstream text;
  text << file.rdbuf();
  return ParseMissionData(text.str(), log, path);
}

std::string DefaultMissionDataPath() {
#ifdef HH_ASSET_DIR
  return std::string(HH_ASSET_DIR) + "/data/missions.json";
#else
  // Without a configured asset folder the path is relative, so it depends on the directory the
  // program is started from.
  return "assets/data/missions.json";
#endif
}

}  // namespace hh
