// The level list, the menu-entry counter and the start of a mission behind the fade.
#include "platform/core/format.h"
#include "platform/core/world.h"
#include "shell/format_seconds_script.h"
#include "shell/main_menu.h"
#include "shell/pref_keys.h"

namespace hh {

namespace {

constexpr float kEnterSeconds = 2.5f;
constexpr float kFadeSeconds = 1.0f;
// Counted from the end of the fade wait, so the load is requested about 1 + 3 = 4 seconds after
// StartGame.
constexpr float kLoadDelaySeconds = 3.0f;
constexpr float kLoadCounterLimit = 90.0f;

constexpr Color kChosenColour{1, 1, 1, 1};
constexpr Color kLockedColour{1, 0.5f, 0.5f, 1};
constexpr Color kOpenColour{0.3f, 0.3f, 0.3f, 1};

void SetFill(const Ref<ui::Image>& image, float amount) {
  if (ui::Image* i = image.get()) i->SetFillAmount(amount);
}

void SetStar(const Ref<ui::Image>& star) {
  if (ui::Image* s = star.get()) s->color = Color::white();
}

}  // namespace

void MainMenu::PrepareLevelList() {
  currentLevelNumber = prefkeys::Read(prefs(), prefkeys::kCurrentLevelNumber);
  if (!levelSetting.empty() && (currentLevelNumber < 0 || currentLevelNumber >= int(levelSetting.size()))) {
    log().Error("MainMenu: stored CurrentLevelNumber " + std::to_string(currentLevelNumber) +
                " is not an entry of the level list; using 0");
    currentLevelNumber = 0;
  }
  const int unlocked = prefkeys::Read(prefs(), prefkeys::kCurrentLevelUnlocked);
  // The stored number is itself included: a value of 2 opens entries 0, 1 and 2. Locks are only
  // removed here, and this must happen before currentLevel, which draws the entries from their
  // locked flags.
  for (size_t i = 0; i < levelSetting.size(); ++i)
    if (int(i) <= unlocked) levelSetting[i].locked = false;
  currentLevel(currentLevelNumber);
}

// Redraws the whole list so that the entry chosen before loses its highlight. An index outside the
// list matches no entry, so the stored choice stays as it was.
void MainMenu::currentLevel(int entry) {
  for (size_t i = 0; i < levelSetting.size(); ++i) ShowLevelEntry(int(i), levelSetting[i], entry);
}

void MainMenu::ShowLevelEntry(int i, LevelSetting& entry, int chosen) {
  ui::Button* button = entry.panel.get();
  ui::Image* face = button ? button->GetComponent<ui::Image>() : nullptr;
  ui::Image* lock = entry.lockImage.get();
  Color colour = kOpenColour;
  bool lockShown = false;
  // Being chosen is tested before being locked, so the chosen entry is drawn white and without its
  // lock whatever its flag says.
  if (i == chosen) {
    currentLevelNumber = chosen;
    colour = kChosenColour;
    prefkeys::Write(prefs(), prefkeys::kCurrentLevelNumber, chosen);
  } else if (entry.locked) {
    colour = kLockedColour;
    lockShown = true;
  }
  if (face) face->color = colour;
  if (button) button->interactable = !lockShown;
  if (lock) lock->gameObject().SetActive(lockShown);
  ShowBestTime(i, entry);
}

void MainMenu::ShowBestTime(int i, LevelSetting& entry) {
  ui::Text* label = entry.bestTime.get();
  if (!label) return;
  // The time and star keys count from 1, so entry 0 reads the keys made for 1.
  const float best = prefs().GetFloat(prefkeys::BestTimeKey(i + 1));
  // A time of 0 means there is no result to show, and the label and stars keep their present look.
  if (best == 0.0f) return;
  const int stars = prefs().GetInt(prefkeys::LevelStarKey(i + 1));
  // Stars add up: a stored 2 lights the first and second. Values outside 1 to 3 light none.
  if (stars >= 1 && stars <= 3) SetStar(entry.stars.Star1);
  if (stars >= 2 && stars <= 3) SetStar(entry.stars.Star2);
  if (stars == 3) SetStar(entry.stars.Star3);
  auto* formatter = GetComponent<FormatSecondsScript>();
  const std::string clock = formatter ? formatter->FormatSeconds(best) : ::hh::FormatSeconds(best);
  label->text = "BEST : " + clock;
}

// Advances two counters that share loadCount and the rate enterkatsayi: the menu-entry one runs
// until EnterRoutine sets isLoaded, the mission one from the moment WaitRoutine sets isLoadLevel.
void MainMenu::RunLoadingDisplays() {
  const float dt = time().deltaTime;
  EnterLoading& enter = loadingEnter;
  if (!enter.isLoaded) {
    enter.loadCount += enter.enterkatsayi * dt;
    if (ui::Text* t = enter.loadingImage.get()) t->text = FormatFixed(enter.loadCount, 0);
    SetFill(enter.loadingImage2, enter.loadCount / 100.0f);
    SetFill(enter.loadingImage3, enter.loadCount / 100.0f);
  }
  if (!isLoadLevel) return;
  sayı += enter.enterkatsayi * dt;
  // Past the limit the display freezes at its last value while the load goes on. At a rate of 30 a
  // second that happens after 3 seconds; a count of 45 shows "45 %" and fills the circles to 0.45.
  if (sayı > kLoadCounterLimit) return;
  enter.loadCount = sayı;
  if (ui::Text* t = loadCounts.get()) t->text = FormatFixed(enter.loadCount, 0) + " %";
  SetFill(cicrcle1, enter.loadCount / 100.0f);
  SetFill(cicrcle2, enter.loadCount / 100.0f);
}

Routine MainMenu::EnterRoutine() {
  co_await WaitForSeconds{kEnterSeconds};
  if (GameObject* panel = loadingEnter.EnterPanel.get()) panel->SetActive(false);
  // Stops the entry counter in RunLoadingDisplays, whose panel has just been hidden.
  loadingEnter.isLoaded = true;
  co_await NextFrame{};
}

void MainMenu::StartGame(int level) {
  // Further taps are ignored once a start is under way, so two loads cannot be queued. A refused
  // level leaves the flag clear, and another can still be picked.
  if (startingGame) return;
  // Mission scenes sit one place after their level in the build list: with 6 scenes, levels 0 to 4
  // are accepted and 5 is refused.
  const int scene = level + 1;
  if (level < 0 || scene >= int(world().buildList().size())) {
    log().Error("MainMenu: no mission scene for level " + std::to_string(level));
    return;
  }
  if (GameObject* fade = FadeBackGround.get()) fade->SetActive(true);
  StartCoroutine(WaitRoutine(kFadeSeconds, level));
  startingGame = true;
}

Routine MainMenu::WaitRoutine(float wait, int level) {
  isLoadLevel = true;
  co_await WaitForSeconds{wait};
  if (GameObject* fade = FadeBackGround.get()) fade->SetActive(true);
  StartCoroutine(LoadRoutine(level));
}

Routine MainMenu::LoadRoutine(int level) {
  co_await WaitForSeconds{kLoadDelaySeconds};
  world().LoadSceneAsync(level + 1);
  co_await NextFrame{};
}

}  // namespace hh
