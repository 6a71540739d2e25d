// Feeds arbitrary text to the mission data loader as if it were assets/data/missions.json.
// Checks: no crash or sanitizer report; a rejected file gives an empty set and one error line; an
// accepted one keeps the loader's promises (parallel arrays of one length, three guidance texts per
// mission, no negative distance, pay or load, a par time above zero); paying any price onto any balance stays
// in range; and every text the file brings in prints as one line with no control character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/saturate.h"
#include "shell/mission_data.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// What the log prints for a text: one line of printable characters.
void RequirePrintable(std::string_view text) {
  for (unsigned char c : hh::Log::Escape(text)) Require(c >= 0x20 && c != 0x7F);
}

void CheckAccepted(const hh::MissionData& data) {
  const hh::InfoTextSO& info = data.info;
  const size_t n = data.count();
  Require(n > 0);
  Require(info.kmNumber.size() == n && info.missionPrice.size() == n && info.missionName.size() == n &&
          info.missionAciklama.size() == n && info.missionAgirlikNumber.size() == n &&
          info.parSeconds.size() == n && data.guidance.size() == n);
  for (size_t i = 0; i < n; ++i) {
    Require(info.kmNumber[i] >= 0 && info.missionPrice[i] >= 0 && info.missionAgirlikNumber[i] >= 0);
    Require(info.parSeconds[i] > 0);
    Require(data.guidance[i].missionInsfoString.size() >= hh::kGuidanceEntries);
    for (int32_t money : {0, 1, std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max()})
      Require(hh::SaturatingAdd(money, info.missionPrice[i]) >= money);
    RequirePrintable(info.missionName[i]);
    RequirePrintable(info.missionAciklama[i]);
    for (const std::string& text : data.guidance[i].missionInsfoString) RequirePrintable(text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hh::Log log;
  log.SetEcho(false);  // rejections are expected; keep the output readable
  log.SetCapture(true);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const hh::MissionData missions = hh::ParseMissionData(text, log, "fuzz input");
  if (missions.empty()) {
    Require(log.Count(hh::LogLevel::Error) == 1);
    RequirePrintable(log.Captured().back().text);
    return 0;
  }
  Require(log.Captured().empty());
  CheckAccepted(missions);
  return 0;
}
