// The level list, the mission cards and the loading of a mission.
#include "menu_fixture.h"
#include "platform/core/format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/distance_text.h"
#include "shell/loading.h"
#include "shell/set_mission.h"

namespace hh::test {
namespace {

using namespace prefkeys;

// Steps the real menu scene through the shared fixture to check the level list, the mission cards
// and the counters that run before a scene loads. Each test seeds the preference store, lets the
// menu build from it, and then compares widgets, stored keys or the active scene with what was
// seeded. The card tests open the mission panel and run a frame before they read a card. The
// loading tests depend on elapsed frame time, so their step sizes are chosen to land just before
// and just after a threshold.
const Color kWhite{1, 1, 1, 1};
// Tint of a locked entry; kOpen is the tint of an unlocked entry that is not chosen, and plain
// white marks the chosen one.
const Color kLocked{1, 0.5f, 0.5f, 1};
const Color kOpen{0.3f, 0.3f, 0.3f, 1};

// Reads the tint from the Image on the same object as the entry's panel, so each entry asked about
// must have one.
Color Face(const LevelSetting& e) {
  return e.panel->GetComponent<ui::Image>()->color;
}

// With 2 unlocked and 5 stored as current, entries 0 to 2 are open, 5 is locked but chosen, and 6
// is simply locked. Being chosen wins over being locked in everything the player sees, while the
// locked flag itself stays true.
TEST_F(MenuTest, LevelListHighlightsTheStoredEntryEvenWhenLocked) {
  Open([](PrefsStore& p) {
    Write(p, kCurrentLevelUnlocked, 2);
    Write(p, kCurrentLevelNumber, 5);
  });
  const auto& levels = menu().levelSetting;
  // Stops the test here if the list is too short, because entry 6 is indexed below.
  ASSERT_GT(levels.size(), 6u);
  EXPECT_EQ(menu().currentLevelNumber, 5);
  for (int i : {0, 1, 2}) {
    EXPECT_FALSE(levels[size_t(i)].locked);
    EXPECT_EQ(Face(levels[size_t(i)]), kOpen);
    EXPECT_TRUE(levels[size_t(i)].panel->interactable);
    EXPECT_FALSE(levels[size_t(i)].lockImage->gameObject().activeSelf());
  }
  const LevelSetting& chosen = levels[5];
  EXPECT_TRUE(chosen.locked);
  EXPECT_EQ(Face(chosen), kWhite);
  EXPECT_TRUE(chosen.panel->interactable);
  EXPECT_FALSE(chosen.lockImage->gameObject().activeSelf());
  const LevelSetting& locked = levels[6];
  EXPECT_EQ(Face(locked), kLocked);
  EXPECT_FALSE(locked.panel->interactable);
  EXPECT_TRUE(locked.lockImage->gameObject().activeSelf());

  // Choosing entry 1 stores it at once and moves the highlight. Entry 5 then falls back to the
  // locked tint, since 5 is above the unlocked 2.
  menu().currentLevel(1);
  EXPECT_EQ(Read(prefs(), kCurrentLevelNumber), 1);
  EXPECT_EQ(Face(levels[1]), kWhite);
  EXPECT_EQ(Face(levels[5]), kLocked);
}

// Keys count from one and the list from zero, so the values stored under 3 belong to levels[2].
TEST_F(MenuTest, BestTimeAndStarsUseTheEntryNumberPlusOne) {
  Open([](PrefsStore& p) {
    // 83.456 seconds is 1 minute and 23.456 seconds. The expected 01:23.45 shows that hundredths
    // are cut off, as rounding would give 23.46.
    p.SetFloat(BestTimeKey(3), 83.456f);
    p.SetInt(LevelStarKey(3), 2);
    // A stored zero counts as having no best time, so the three stars stored for this entry must
    // not light up.
    p.SetFloat(BestTimeKey(1), 0.0f);
    p.SetInt(LevelStarKey(1), 3);
    p.SetFloat(BestTimeKey(4), 61.0f);
    p.SetInt(LevelStarKey(4), 7);
  });
  const auto& levels = menu().levelSetting;
  const LevelSetting& timed = levels[2];
  EXPECT_EQ(timed.bestTime->text, "BEST : 01:23.45");
  EXPECT_EQ(timed.stars.Star1->color, kWhite);
  EXPECT_EQ(timed.stars.Star2->color, kWhite);
  EXPECT_NE(timed.stars.Star3->color, kWhite);
  // No best time: no text, stars as authored whatever the stars key says.
  const LevelSetting& untimed = levels[0];
  EXPECT_EQ(untimed.bestTime->text, "");
  EXPECT_NE(untimed.stars.Star1->color, kWhite);
  // A star count out of 1..3 leaves the stars as authored but still shows the time.
  const LevelSetting& odd = levels[3];
  EXPECT_EQ(odd.bestTime->text, "BEST : 01:01.00");
  EXPECT_NE(odd.stars.Star1->color, kWhite);
}

TEST_F(MenuTest, CardsShowTheirMissionData) {
  Open();
  menu().CurrentPanel(int(Panels::SelectLevelsnow));
  Frames(1);
  std::vector<SetMission*> cards;
  world().FindObjectsOfType(cards);
  // at() throws on an empty list, so a scene without cards fails the test instead of reading past
  // the end.
  const auto& info = *cards.at(0)->infoSCObject;
  // The sizes must agree before the loop, which uses each card's index to look into the mission
  // arrays.
  ASSERT_EQ(cards.size(), info.missionNumber.size());
  ASSERT_EQ(cards.size(), 13u);
  for (SetMission* card : cards) {
    // The card's own index picks its data, so the order in which the search returns the cards does
    // not matter.
    const size_t i = size_t(card->index);
    EXPECT_EQ(card->kmText->text, DistanceText(info.kmNumber[i] * 1000, SetMission::kCardDistanceStep));
    EXPECT_EQ(card->fiyatText->text, std::to_string(info.missionPrice[i]) + " $");
    // The machine list may be shorter than the mission list or hold an empty entry; in both cases
    // the card shows the weight in tons instead.
    const bool machine = i < info.missionMachine.size() && !info.missionMachine[i].empty();
    EXPECT_EQ(card->missionAgirlikText->text,
              machine ? info.missionMachine[i] : std::to_string(info.missionAgirlikNumber[i]) + " ton");
    EXPECT_EQ(card->missionName->text, info.missionName[i]);
    EXPECT_FALSE(card->stateImage->activeSelf());  // a fresh install shows every card open
    EXPECT_TRUE(card->StartImageButton->activeSelf());
  }
}

struct LockCase {
  int unlocked;
  int index;
  bool locked;
};

class CardLockTest : public MenuTest, public ::testing::WithParamInterface<LockCase> {};

// A card locks when its index is more than 1000 above the unlocked mission. With 5 unlocked, 1005
// is still open and 1006 is locked.
TEST_P(CardLockTest, CardLocksOnlyAThousandBeyondTheUnlockedMission) {
  const LockCase c = GetParam();
  Open([&](PrefsStore& p) { Write(p, kCurrentLevelUnlocked, c.unlocked); });
  SetMission& card = Get<SetMission>("Canvas/Panels/SelectLevelsnow/Cards/Card1");
  // Set before the panel opens and the frame runs, so that the state read below comes from this
  // index.
  card.index = c.index;
  card.infoSCObject.reset();  // the lock does not depend on the data
  menu().CurrentPanel(int(Panels::SelectLevelsnow));
  Frames(1);
  EXPECT_EQ(card.stateImage->activeSelf(), c.locked);
  // The lock picture and the start button are opposites: exactly one of them shows.
  EXPECT_EQ(card.StartImageButton->activeSelf(), !c.locked);
}

// Index 12 stands for an ordinary card; the other cases sit on either side of the limit for 0 and
// for 5 unlocked.
INSTANTIATE_TEST_SUITE_P(Thresholds, CardLockTest,
                         ::testing::Values(LockCase{0, 12, false}, LockCase{0, 1000, false},
                                           LockCase{0, 1001, true}, LockCase{5, 1005, false},
                                           LockCase{5, 1006, true}));

TEST_F(MenuTest, CardWithoutDataForItsIndexLogsAndShowsNothing) {
  Open();
  SetMission& card = Get<SetMission>("Canvas/Panels/SelectLevelsnow/Cards/Card1");
  // Far beyond the thirteen missions, so the lookup has to be refused and logged rather than read
  // outside the arrays.
  card.index = 40;
  menu().CurrentPanel(int(Panels::SelectLevelsnow));
  Frames(1);
  EXPECT_EQ(card.kmText->text, "");
  EXPECT_TRUE(Logged(LogLevel::Error, "no mission data for index 40"));
}

TEST_F(MenuTest, PlayButtonStoresTheMissionAndItsDescription) {
  Open();
  menu().CurrentPanel(int(Panels::SelectLevelsnow));
  Frames(1);
  // Calls the handler directly. Card4 holds mission 3 because missions count from zero, and both
  // selection keys must receive that number.
  Get<SetMission>("Canvas/Panels/SelectLevelsnow/Cards/Card4").SetMissionNumber();
  EXPECT_EQ(Read(prefs(), kSelectedMission), 3);
  EXPECT_EQ(Read(prefs(), kSelectedLevelInt), 3);
}

TEST_F(MenuTest, EntryCounterCoversTheMenuForTwoAndAHalfSeconds) {
  Open();
  const double dt = 0.05;
  // 2.45 seconds at 0.05 is 49 frames, just short of the 2.5 second limit; the two frames added
  // below pass it.
  Run(2.45, dt);
  EXPECT_TRUE(Shown("Canvas/EnterPanel"));
  EXPECT_FALSE(menu().loadingEnter.isLoaded);
  Run(0.1, dt);
  EXPECT_FALSE(Shown("Canvas/EnterPanel"));
  EXPECT_TRUE(menu().loadingEnter.isLoaded);
  const float shown = menu().loadingEnter.loadCount;
  // The counter gains 20 a second, so 2.5 seconds give 50. One frame adds 1, which is the slack
  // allowed here.
  EXPECT_NEAR(shown, 50, 1.01);
  EXPECT_EQ(Get<ui::Text>("Canvas/EnterPanel/Counter").text, FormatFixed(shown, 0));
  EXPECT_FLOAT_EQ(Get<ui::Image>("Canvas/EnterPanel/Ring1").fillAmount(), shown / 100);
  Run(1, dt);
  EXPECT_EQ(menu().loadingEnter.loadCount, shown);  // the counter stops with the panel
}

TEST_F(MenuTest, MissionStartFadesCountsToNinetyAndLoadsSceneOne) {
  Open();
  Run(3);
  MainMenu& m = menu();
  m.StartGame(0);
  EXPECT_TRUE(Shown("Canvas/FadeBackGround"));
  EXPECT_TRUE(m.startingGame);
  EXPECT_TRUE(m.isLoadLevel);
  const double dt = 0.05;
  // 3.9 seconds at 20 a second make 78, with scene 0 still active. The next 0.2 seconds pass the
  // four-second mark and bring in scene 1.
  Run(3.9, dt);
  m.StartGame(0);  // a second press while loading changes nothing
  EXPECT_EQ(world().activeScene().buildIndex(), 0);
  EXPECT_NEAR(m.sayı, 78, 0.5);
  EXPECT_EQ(Get<ui::Text>("Canvas/FadeBackGround/LoadCount").text,
            FormatFixed(m.loadingEnter.loadCount, 0) + " %");
  Run(0.2, dt);
  EXPECT_EQ(world().activeScene().buildIndex(), 1);
  EXPECT_EQ(world().activeScene().name(), "Mission");
}

TEST_F(MenuTest, LoadCounterHoldsAtNinety) {
  // Raises the counter's speed to 40 a second. At the usual 20 it would still be below ninety when
  // the scene changes, and the cap would not be reached.
  Open([](PrefsStore&) {}, [](MainMenu& m) { m.loadingEnter.enterkatsayi = 40; });
  MainMenu& m = menu();
  Run(3, 0.05);  // the entry counter is over
  m.StartGame(0);
  Run(3, 0.05);  // 120 on the counter before the load is requested
  EXPECT_EQ(world().activeScene().buildIndex(), 0);
  // sayı keeps counting past ninety, while loadCount, which feeds the text and the ring, is held
  // at the cap.
  EXPECT_GT(m.sayı, 90);
  EXPECT_LE(m.loadingEnter.loadCount, 90);
  EXPECT_GT(m.loadingEnter.loadCount, 88);
  EXPECT_EQ(Get<ui::Text>("Canvas/FadeBackGround/LoadCount").text,
            FormatFixed(m.loadingEnter.loadCount, 0) + " %");
  EXPECT_FLOAT_EQ(m.cicrcle1->fillAmount(), m.loadingEnter.loadCount / 100);
}

// The refusal comes before any state changes: no starting flag, no fade, only the logged error.
TEST_F(MenuTest, StartWithoutASceneForTheLevelIsRefused) {
  Open();
  menu().StartGame(5);
  EXPECT_FALSE(menu().startingGame);
  EXPECT_FALSE(Shown("Canvas/FadeBackGround"));
  EXPECT_TRUE(Logged(LogLevel::Error, "no mission scene for level 5"));
}

TEST_F(MenuTest, LoadingBarRunsOncePerProgramRun) {
  Open();
  // The same reference is read again after the scene reload, so these values must outlive the
  // scene.
  Loading::Statics& s = Loading::statics(world());
  EXPECT_TRUE(s.isloading);
  Run(1);
  // The bar fills at 40 a second and needs 2.5 seconds to reach 100, so it is done and reset after
  // the 1.6 seconds run below.
  EXPECT_NEAR(s.fillCount, 40, 1);
  EXPECT_NEAR(Get<ui::Image>("Canvas/LoadingPanel/Bar").fillAmount(), s.fillCount / 100, 1e-5);
  Run(1.6);
  EXPECT_FALSE(s.isloading);
  EXPECT_EQ(s.fillCount, 0);
  EXPECT_FALSE(Shown("Canvas/LoadingPanel"));
  // Builds the menu scene again in the same world; the finished state is remembered, so the panel
  // must stay hidden.
  world().LoadScene(0);
  Frames(1);
  EXPECT_FALSE(Shown("Canvas/LoadingPanel"));
  Run(3);
  EXPECT_EQ(s.fillCount, 0);
}

}  // namespace
}  // namespace hh::test
