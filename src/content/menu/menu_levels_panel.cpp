// The mission selection panel: the level list across the top and one card per mission below it.
#include "content/menu/menu_build.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/set_mission.h"

namespace hh::content::menu {

namespace {

constexpr int kCardColumns = 5;
// Every start button plays the mission world; the card has stored which mission it is.
constexpr int kMissionWorldLevel = 0;
constexpr Color kStarUnearned{0.3f, 0.3f, 0.3f, 1};

void BuildLevelEntry(MenuBuild& b, Transform& strip, int i, float x) {
  World& w = b.world;
  ui::Button& button =
      MakeButton(w, strip, "Level" + std::to_string(i + 1), "", {{x, 0}, {130, 110}}, Color::white());
  Transform& t = button.transform();
  Label(w, t, "Number", std::to_string(i + 1), {{0, 18}, {120, 50}}, 38, ui::TextAnchor::MiddleCenter,
        Color::black());
  LevelSetting entry;
  entry.panel = Ref<ui::Button>(&button);
  ui::Image& lock = Box(w, t, "Lock", {{0, 18}, {56, 56}}, Color(0.15f, 0.15f, 0.15f, 0.9f));
  lock.sprite = "icon_lock";
  entry.lockImage = Ref<ui::Image>(&lock);
  Ref<ui::Image> StarClass::*stars[] = {&StarClass::Star1, &StarClass::Star2, &StarClass::Star3};
  for (int s = 0; s < 3; ++s) {
    ui::Image& star = Box(w, t, "Star" + std::to_string(s + 1), {{-34.0f + 34.0f * float(s), -20}, {26, 26}},
                          kStarUnearned);
    star.sprite = "icon_star";
    entry.stars.*stars[s] = Ref<ui::Image>(&star);
  }
  entry.bestTime = Ref<ui::Text>(
      &Label(w, t, "BestTime", "", {{0, -44}, {128, 24}}, 15, ui::TextAnchor::MiddleCenter, Color::black()));
  b.OnClick(button, "currentLevel", Arg::Int(i));
  b.draft.levelSetting.push_back(entry);
}

void BuildCard(MenuBuild& b, Transform& grid, int i, Vector2 at) {
  World& w = b.world;
  Transform& card =
      Box(w, grid, "Card" + std::to_string(i + 1), {at, {340, 220}}, style::kCard, true).transform();
  SetMission& mission = card.gameObject().AddComponent<SetMission>();
  mission.index = i;
  mission.infoSCObject = b.assets.missions;
  mission.missionName = Ref<ui::Text>(&Label(w, card, "Name", "", {{0, 80}, {320, 44}}, 26));
  mission.missionName->fontStyle = ui::FontStyle::Bold;
  mission.kmText = Ref<ui::Text>(
      &Label(w, card, "Km", "", {{-80, 25}, {150, 40}}, 28, ui::TextAnchor::MiddleLeft, style::kDim));
  mission.missionAgirlikText = Ref<ui::Text>(
      &Label(w, card, "Load", "", {{80, 25}, {150, 40}}, 28, ui::TextAnchor::MiddleRight, style::kDim));
  mission.fiyatText = Ref<ui::Text>(
      &Label(w, card, "Pay", "", {{0, -25}, {320, 44}}, 34, ui::TextAnchor::MiddleCenter, style::kGold));
  ui::Image& lock = Box(w, card, "Locked", {{0, -75}, {60, 60}}, Color(0.15f, 0.15f, 0.15f, 0.9f));
  lock.sprite = "icon_lock";
  mission.stateImage = Ref<GameObject>(&lock.gameObject());
  ui::Button& play = MakeButton(w, card, "Play", "PLAY", {{0, -75}, {200, 60}});
  play.onClick.AddPersistent(mission, "SetMissionNumber");
  b.OnClick(play, "StartGame", Arg::Int(kMissionWorldLevel));
  mission.StartImageButton = Ref<GameObject>(&play.gameObject());
}

}  // namespace

void BuildLevelsPanel(MenuBuild& b) {
  World& w = b.world;
  GameObject& panel = PanelRoot(w, *b.panels, "SelectLevelsnow", "MISSIONS", true);
  b.draft.menuPanels.SelectLevelsnow = Ref<GameObject>(&panel);
  Transform& p = panel.transform();
  const int count = int(b.assets.missions->missionNumber.size());

  Transform& strip = Element(w, p, "Levels", {{0, 300}, {1800, 110}}).transform();
  const float step = 138;
  for (int i = 0; i < count; ++i) BuildLevelEntry(b, strip, i, (float(i) - float(count - 1) * 0.5f) * step);

  Transform& grid = Element(w, p, "Cards", {{0, -105}, {1800, 700}}).transform();
  for (int i = 0; i < count; ++i) {
    const int column = i % kCardColumns, row = i / kCardColumns;
    BuildCard(b, grid, i, {(float(column) - 2) * 360.0f, 235.0f - float(row) * 235.0f});
  }

  ui::Button& back = MakeButton(w, p, "Back", "BACK", {{-760, 400}, {240, 90}}, style::kQuiet);
  b.OnClick(back, "CurrentPanel", Arg::Int(int(Panels::MainMenu)));
}

}  // namespace hh::content::menu
