/*
 * Loads and parses mission sets and checks what comes out: a complete, consistent set for good
 * input, an empty set and a logged error for bad input. The shipped file is read through its
 * default path, while the parser cases work on copies of one small JSON text, each altered in a
 * single place. A log held by the fixture goes into every call, so failures are read back from its
 * captured entries. Cases that share one log must clear it between parses, or an earlier error
 * would be counted again.
 */
#include "shell/mission_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/log.h"
#include "shell/ai_control.h"

namespace hh {
namespace {

class MissionDataTest : public ::testing::Test {
 protected:
  // Echo is turned off to keep the expected errors out of the test output, and capture is turned
  // on because LoggedError searches the captured entries.
  MissionDataTest() {
    log.SetEcho(false);
    log.SetCapture(true);
  }
  // Matches a part of the text and only at Error level, so a warning with the same words does not
  // count.
  bool LoggedError(const std::string& part) const {
    for (const LogEntry& e : log.Captured())
      if (e.level == LogLevel::Error && e.text.find(part) != std::string::npos) return true;
    return false;
  }
  Log log;
};

TEST_F(MissionDataTest, GameFileHoldsThirteenConsistentMissions) {
  const MissionData data = LoadMissionData(DefaultMissionDataPath(), log);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  ASSERT_EQ(data.count(), 13u);
  const InfoTextSO& info = data.info;
  EXPECT_EQ(info.kmNumber.size(), 13u);
  EXPECT_EQ(info.missionPrice.size(), 13u);
  EXPECT_EQ(info.missionName.size(), 13u);
  EXPECT_EQ(info.missionAciklama.size(), 13u);
  EXPECT_EQ(info.missionAgirlikNumber.size(), 13u);
  EXPECT_EQ(info.parSeconds.size(), 13u);
  // Stops the test here if the guidance is short, because the loop below indexes it by mission.
  ASSERT_EQ(data.guidance.size(), 13u);
  std::set<std::string> names;
  for (size_t i = 0; i < data.count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(info.kmNumber[i], 0);
    EXPECT_GT(info.missionPrice[i], 0);
    EXPECT_GT(info.missionAgirlikNumber[i], 0);
    // A haul shows its load; only a job without the trailer may name its machine instead.
    if (!AIControl::IsTrailerless(int(i))) {
      // The machine list is optional to the parser, but the game file has to carry it: at() throws
      // on a list that is too short, where plain indexing would read past its end.
      EXPECT_EQ(info.missionMachine.at(i), "");
    }
    EXPECT_GT(info.parSeconds[i], 0);
    EXPECT_FALSE(info.missionAciklama[i].empty());
    names.insert(info.missionName[i]);
    ASSERT_GE(data.guidance[i].missionInsfoString.size(), kGuidanceEntries);
    for (const std::string& text : data.guidance[i].missionInsfoString) EXPECT_FALSE(text.empty());
  }
  // A set drops duplicates, so 13 entries left means that no two missions share a name.
  EXPECT_EQ(names.size(), 13u);
}

// Among hauls, and among machine jobs (which pay for the machine work as well), a longer route with a
// heavier load never pays less.
TEST_F(MissionDataTest, PayFollowsDistanceAndLoad) {
  const InfoTextSO info = LoadMissionData(DefaultMissionDataPath(), log).info;
  // With no missions the loops below would compare nothing and the test would pass without
  // checking pay.
  ASSERT_FALSE(info.kmNumber.empty());
  for (size_t i = 0; i < info.kmNumber.size(); ++i) {
    // Each pair is visited in both orders, so two missions of one kind with equal distance and
    // equal load must pay exactly the same.
    for (size_t j = 0; j < info.kmNumber.size(); ++j) {
      const bool sameKind = AIControl::IsTrailerless(int(i)) == AIControl::IsTrailerless(int(j));
      const bool atLeastAsHard = sameKind && info.kmNumber[i] >= info.kmNumber[j] &&
                                 info.missionAgirlikNumber[i] >= info.missionAgirlikNumber[j];
      if (atLeastAsHard) {
        EXPECT_GE(info.missionPrice[i], info.missionPrice[j]) << i << " vs " << j;
      }
    }
  }
}

// The smallest set used here: two missions, with three and four guidance texts, which shows that
// the guidance lists may differ in length. Other tests find and replace parts of this text, so its
// spacing and line breaks matter to them.
const char* kTwoMissions = R"({
  "InfoTextSO": {"missionNumber": [1, 2], "kmNumber": [10, 20], "missionPrice": [1000, 2000],
                 "missionName": ["A", "B"], "missionAciklama": ["a", "b"], "missionAgirlikNumber": [5, 6], "parSeconds": [300, 420]},
  "MissionSCO": [{"missionInsfoString": ["0", "1", "2"]}, {"missionInsfoString": ["x", "y", "z", "w"]}]
})";

TEST_F(MissionDataTest, ParsesAWellFormedSet) {
  const MissionData data = ParseMissionData(kTwoMissions, log);
  ASSERT_EQ(data.count(), 2u);
  EXPECT_EQ(data.info.kmNumber[1], 20);
  EXPECT_EQ(data.info.missionPrice[0], 1000);
  EXPECT_EQ(data.info.missionName[1], "B");
  EXPECT_EQ(data.guidance[1].missionInsfoString[3], "w");
  EXPECT_TRUE(data.info.missionMachine.empty()) << "optional: without it every card shows its tonnes";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  std::string withMachine = kTwoMissions;
  const std::string par = "\"parSeconds\": [300, 420]";
  // Puts the array back with the optional one behind it. If the text of `par` no longer occurred
  // in the set, find would give npos and replace would throw.
  withMachine.replace(withMachine.find(par), par.size(), par + ", \"missionMachine\": [\"\", \"GRADER\"]");
  const MissionData machine = ParseMissionData(withMachine, log);
  ASSERT_EQ(machine.count(), 2u);
  EXPECT_EQ(machine.info.missionMachine, (std::vector<std::string>{"", "GRADER"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct BadSet {
  // Has to match character for character; the first occurrence is the one replaced.
  std::string from;  // replaced in kTwoMissions
  std::string to;
  // A part of the expected message, enough to tell which check refused the set.
  const char* logged;
};

TEST_F(MissionDataTest, BrokenSetsGiveAnEmptySetAndOneError) {
  // Each entry breaks one thing, so exactly one error is due. The price 3000000000, for instance,
  // is a whole positive number but lies above 2147483647, the largest 32-bit int.
  const BadSet cases[] = {
      {"\"kmNumber\": [10, 20]", "\"kmNumber\": [10, 20,]", "not valid JSON"},
      {"\"missionPrice\": [1000, 2000]", "\"missionPrice\": [1000]", "differ in length"},
      {"\"missionName\": [\"A\", \"B\"]", "\"missionName\": [\"A\", \"B\", \"C\"]", "differ in length"},
      {"{\"missionInsfoString\": [\"x\", \"y\", \"z\", \"w\"]}", "{\"missionInsfoString\": [\"x\"]}",
       "fewer than 3"},
      {", {\"missionInsfoString\": [\"x\", \"y\", \"z\", \"w\"]}", "", "differ in length"},
      {"\"kmNumber\": [10, 20]", "\"kmNumber\": [10, \"20\"]", "\"kmNumber\" holds"},
      {"\"kmNumber\": [10, 20]", "\"kmNumber\": [10, -2.5]", "\"kmNumber\" holds"},
      {"\"missionPrice\": [1000, 2000]", "\"missionPrice\": [1000, 2.5]", "\"missionPrice\" holds"},
      {"\"missionPrice\": [1000, 2000]", "\"missionPrice\": [1000, -5]", "\"missionPrice\" holds"},
      {"\"missionPrice\": [1000, 2000]", "\"missionPrice\": [1000, 3000000000]", "\"missionPrice\" holds"},
      {"\"missionAciklama\": [\"a\", \"b\"]", "\"missionAciklama\": [\"a\", 7]", "\"missionAciklama\" holds"},
      {"\"missionAgirlikNumber\": [5, 6]", "\"tonnes\": [5, 6]", "\"missionAgirlikNumber\" is missing"},
      {"\"parSeconds\": [300, 420]", "\"parSeconds\": [300]", "differ in length"},
      {"\"parSeconds\": [300, 420]", "\"parSeconds\": [300, 0]", "zero par time"},
      {"\"parSeconds\": [300, 420]", "\"parSeconds\": [300, 420], \"missionMachine\": [\"\"]",
       "differ in length"},
      {"\"parSeconds\": [300, 420]", "\"parSeconds\": [300, 420], \"missionMachine\": [\"\", 3]",
       "\"missionMachine\" holds"},
      {", \"parSeconds\": [300, 420]", "", "\"parSeconds\" is missing"},
      {"\"MissionSCO\"", "\"Guidance\"", "\"MissionSCO\" is missing"},
      {"\"InfoTextSO\": {", "\"InfoTextSO\": [{", "\"InfoTextSO\" is missing or not an object"},
  };
  for (const BadSet& c : cases) {
    SCOPED_TRACE(c.logged);
    std::string text = kTwoMissions;
    const size_t at = text.find(c.from);
    // Guards against a case that no longer fits the base text, which would otherwise parse an
    // unbroken set.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    // The replacement opens an array around the object, so the closing bracket goes in right after
    // the object's brace. The text stays valid JSON and fails for the type of "InfoTextSO", not
    // for its syntax.
    if (c.to.starts_with("\"InfoTextSO\": [")) text.insert(text.find("},\n  \"MissionSCO\"") + 1, "]");
    log.ClearCaptured();
    EXPECT_TRUE(ParseMissionData(text, log, "test").empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(LoggedError("Cannot load missions from test: ")) << log.Captured().front().text;
    EXPECT_TRUE(LoggedError(c.logged)) << log.Captured().front().text;
  }
}

TEST_F(MissionDataTest, NonObjectsAndEmptyInputAreErrors) {
  // The last two are valid objects that lack several parts at once, yet one error is expected for
  // each, not one for every absent part.
  for (const char* text : {"", "[]", "42", "null", "{}", "{\"InfoTextSO\": {}}"}) {
    SCOPED_TRACE(text);
    log.ClearCaptured();
    EXPECT_TRUE(ParseMissionData(text, log).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
}

TEST_F(MissionDataTest, EmptyArraysMeanNoMissions) {
  // All lengths agree at zero, so the length checks have nothing to object to; the set is refused
  // for holding no missions.
  const char* text = R"({"InfoTextSO": {"missionNumber": [], "kmNumber": [], "missionPrice": [],
      "missionName": [], "missionAciklama": [], "missionAgirlikNumber": [], "parSeconds": []}, "MissionSCO": []})";
  EXPECT_TRUE(ParseMissionData(text, log).empty());
  EXPECT_TRUE(LoggedError("no missions"));
}

TEST_F(MissionDataTest, MissingFileIsAnError) {
  const MissionData data = LoadMissionData("/nonexistent/missions.json", log);
  EXPECT_TRUE(data.empty());
  EXPECT_TRUE(data.guidance.empty());
  EXPECT_TRUE(LoggedError("/nonexistent/missions.json: the file cannot be opened"));
}

}  // namespace
}  // namespace hh
