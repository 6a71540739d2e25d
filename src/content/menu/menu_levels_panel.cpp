// The mission selection panel: the level list across the top and one card per mission below it.
#include "content/menu/level_entry_look.h"
#include "content/menu/menu_build.h"
#include "content/menu/menu_icons.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/set_mission.h"
#include "shell/ubo_button_slide_animation.h"

namespace hh::content::menu {

namespace {

constexpr int kCardColumns = 5;
// Every start button plays the mission world; the card has stored which mission it is.
constexpr int kMissionWorldLevel = 0;
constexpr Color kStarUnearned{0.16f, 0.18f, 0.22f, 1};
constexpr Color kLockCover{0.1f, 0.12f, 0.15f, 1};

// The entry's face colour is the menu's; the look behaviour dresses it to match, and the lock
// cover, made last so it draws over the number and stars, hides the entry while it is locked.
void BuildLevelEntry(MenuBuild& b, Transform& strip, int i, float x) {
  World& w = b.world;
  const Place tile{{x, 0}, {124, 110}};
  ui::Image& frame = Box(w, strip, "Level" + std::to_string(i + 1) + "Frame",
                         {tile.at, tile.size + Vector2{14, 14}}, style::kAccent);
  frame.gameObject().SetActive(false);
  ui::Button& button = MakeButton(w, strip, "Level" + std::to_string(i + 1), "", tile, Color::white());
  Transform& t = button.transform();
  ui::Text& number = Label(w, t, "Number", std::to_string(i + 1), {{0, 16}, {120, 56}}, 44);
  number.fontStyle = ui::FontStyle::Bold;
  LevelEntryLook& look = button.gameObject().AddComponent<LevelEntryLook>();
  look.face = Ref<ui::Image>(button.GetComponent<ui::Image>());
  look.number = Ref<ui::Text>(&number);
  look.frame = Ref<GameObject>(&frame.gameObject());
  LevelSetting entry;
  entry.panel = Ref<ui::Button>(&button);
  Ref<ui::Image> StarClass::*stars[] = {&StarClass::Star1, &StarClass::Star2, &StarClass::Star3};
  for (int s = 0; s < 3; ++s) {
    ui::Image& star = Box(w, t, "Star" + std::to_string(s + 1), {{-30.0f + 30.0f * float(s), -22}, {22, 22}},
                          kStarUnearned);
    star.sprite = "Circle";
    entry.stars.*stars[s] = Ref<ui::Image>(&star);
  }
  entry.bestTime = Ref<ui::Text>(
      &Label(w, t, "BestTime", "", {{0, -44}, {120, 24}}, 15, ui::TextAnchor::MiddleCenter, style::kDim));
  ui::Image& lock = Box(w, t, "Lock", {{0, 0}, tile.size}, kLockCover);
  PadlockIcon(w, lock.transform(), {{0, 8}, {62, 62}}, kLockCover);
  Label(w, lock.transform(), "LockNumber", std::to_string(i + 1), {{0, -40}, {120, 28}}, 24,
        ui::TextAnchor::MiddleCenter, style::kDim);
  entry.lockImage = Ref<ui::Image>(&lock);
  b.OnClick(button, "currentLevel", Arg::Int(i));
  b.draft.levelSetting.push_back(entry);
}

void BuildCard(MenuBuild& b, Transform& grid, int i, Vector2 at) {
  World& w = b.world;
  Transform& card =
      Box(w, grid, "Card" + std::to_string(i + 1), {at, {340, 210}}, style::kCard, true).transform();
  SetMission& mission = card.gameObject().AddComponent<SetMission>();
  mission.index = i;
  mission.infoSCObject = b.assets.missions;
  mission.missionName = Ref<ui::Text>(&Label(w, card, "Name", "", {{0, 72}, {320, 44}}, 26));
  mission.missionName->fontStyle = ui::FontStyle::Bold;
  mission.kmText = Ref<ui::Text>(
      &Label(w, card, "Km", "", {{-80, 26}, {150, 40}}, 28, ui::TextAnchor::MiddleLeft, style::kDim));
  ui::Text& load =
      Label(w, card, "Load", "", {{80, 26}, {150, 40}}, 28, ui::TextAnchor::MiddleRight, style::kDim);
  // A machine's name ("LOG LOADER") shrinks onto the line rather than wrapping.
  load.bestFit = true;
  load.minSize = 18;
  load.maxSize = 28;
  mission.missionAgirlikText = Ref<ui::Text>(&load);
  mission.fiyatText = Ref<ui::Text>(
      &Label(w, card, "Pay", "", {{0, -18}, {320, 44}}, 34, ui::TextAnchor::MiddleCenter, style::kGold));
  ui::Image& lock = Box(w, card, "Locked", {{0, -70}, {200, 56}}, kLockCover);
  PadlockIcon(w, lock.transform(), {{-62, 0}, {44, 44}}, kLockCover);
  Label(w, lock.transform(), "Label", "LOCKED", {{22, 0}, {140, 56}}, style::kSmallSize,
        ui::TextAnchor::MiddleCenter, style::kDim)
      .fontStyle = ui::FontStyle::Bold;
  mission.stateImage = Ref<GameObject>(&lock.gameObject());
  ui::Button& play = MakeButton(w, card, "Play", "PLAY", {{0, -70}, {200, 56}});
  play.onClick.AddPersistent(mission, "SetMissionNumber");
  b.OnClick(play, "StartGame", Arg::Int(kMissionWorldLevel));
  if (i == 0) NavigateFirst(play);
  mission.StartImageButton = Ref<GameObject>(&play.gameObject());
}

}  // namespace

void BuildLevelsPanel(MenuBuild& b) {
  World& w = b.world;
  GameObject& panel = PanelRoot(w, *b.panels, "SelectLevelsnow", "MISSIONS", true);
  b.draft.menuPanels.SelectLevelsnow = Ref<GameObject>(&panel);
  Transform& p = panel.transform();
  const int count = int(b.assets.missions->missionNumber.size());

  Transform& strip = Element(w, p, "Levels", {{0, 292}, {1800, 124}}).transform();
  const float step = 138;
  for (int i = 0; i < count; ++i) BuildLevelEntry(b, strip, i, (float(i) - float(count - 1) * 0.5f) * step);
  // The progress strip drops in from above whenever the panel opens; the cards stay put so a tap on
  // one lands at once.
  Ubo_ButtonSlideAnimation drop;
  drop.slideFrom = Ubo_ButtonSlideAnimation::SlideFrom::Top;
  drop.actWhenEnabled = true;
  strip.gameObject().AddComponent<Ubo_ButtonSlideAnimation>(drop);

  Transform& grid = Element(w, p, "Cards", {{0, -110}, {1800, 680}}).transform();
  for (int i = 0; i < count; ++i) {
    const int column = i % kCardColumns, row = i / kCardColumns;
    BuildCard(b, grid, i, {(float(column) - 2) * 360.0f, 226.0f - float(row) * 226.0f});
  }

  // On the title's line, clear of the level list below it.
  ui::Button& back = MakeButton(w, p, "Back", "BACK", {{-790, 412}, {220, 76}}, style::kQuiet);
  b.OnClick(back, "CurrentPanel", Arg::Int(int(Panels::MainMenu)));
  NavigateBack(back);
}

}  // namespace hh::content::menu
