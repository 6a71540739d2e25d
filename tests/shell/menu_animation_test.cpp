// The menu's own animations and click sounds, on the real menu scene.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/menu_fixture.h"
#include "shell/sound_manager.h"
#include "shell/ubo_button_slide_animation.h"
#include "shell/ubo_ui_animation.h"

namespace hh::test {
namespace {

// Plays the menu's slide, pop and click effects on the real scene and reads positions, scales and
// play counts after a chosen stretch of frame time. The column buttons run as a chain, each
// waiting for the one before it, so the times in the tests follow from that order. Tests about
// other panels or clicks first run three seconds, by which time the entry panel has gone and the
// slides have ended. An anchored x of 0 is a button's resting place.
class MenuAnimationTest : public MenuTest {
 protected:
  float X(const std::string& path) {
    return At(path).GetComponent<ui::RectTransform>()->anchoredPosition().x;
  }
  // Clicks are counted as one-shots on the single source that the sound manager holds.
  AudioSource& ClickSource() {
    SoundManager* sounds = world().FindObjectOfType<SoundManager>(true);
    EXPECT_NE(sounds, nullptr);
    return *sounds->audioSource;
  }
};

constexpr const char* kColumn = "Canvas/Panels/MainMenu/Column/";

TEST_F(MenuAnimationTest, ColumnButtonsSlideInOneAfterTheOtherOnceTheMenuOpens) {
  Open();
  Frames(1);
  // One frame is a thirtieth of a half-second slide, so Play has barely moved while the others
  // still wait at 2000 to alternate sides.
  EXPECT_LT(X(std::string(kColumn) + "Play"), -1900);
  EXPECT_FLOAT_EQ(X(std::string(kColumn) + "Garage"), 2000) << "waits for Play";
  EXPECT_FLOAT_EQ(X(std::string(kColumn) + "Settings"), -2000);
  EXPECT_FLOAT_EQ(X(std::string(kColumn) + "Quit"), 2000);
  // Slightly longer than one slide: Play has arrived and Garage has begun to move.
  Run(0.6);
  EXPECT_FLOAT_EQ(X(std::string(kColumn) + "Play"), 0);
  EXPECT_LT(X(std::string(kColumn) + "Garage"), 2000);
  Run(1.6);  // four slides of half a second, done before the entry panel goes at 2.5 s
  for (const char* name : {"Play", "Garage", "Settings", "Quit"}) {
    EXPECT_FLOAT_EQ(X(std::string(kColumn) + name), 0) << name;
    // Each slide component switches itself off once its button is in place.
    EXPECT_FALSE(At(std::string(kColumn) + name).GetComponent<Ubo_ButtonSlideAnimation>()->enabled()) << name;
  }
}

TEST_F(MenuAnimationTest, ComingBackToTheMainPanelShowsTheButtonsInPlace) {
  Open();
  Run(3);
  At(std::string(kColumn) + "Settings").GetComponent<ui::Button>()->Press();
  Frames(2);
  At("Canvas/Panels/Settings/Back").GetComponent<ui::Button>()->Press();
  Frames(1);
  // Quit is last in the chain, so it would still be far off to the side after one frame if the
  // slides were played again.
  EXPECT_FLOAT_EQ(X(std::string(kColumn) + "Quit"), 0);
}

TEST_F(MenuAnimationTest, GarageCardPopsInWhenTheGarageOpens) {
  Open();
  Run(3);
  At(std::string(kColumn) + "Garage").GetComponent<ui::Button>()->Press();
  Frames(1);
  Transform& info = At("Canvas/Panels/SelectVehicle/Info").transform();
  // The card starts small when its panel opens, and must reach full size within the next 0.3
  // seconds.
  EXPECT_LT(info.localScale().x, 0.5f);
  Run(0.3);
  EXPECT_FLOAT_EQ(info.localScale().x, 1);
  EXPECT_TRUE(info.gameObject().GetComponent<Ubo_UI_Animation>()->endedAnimation);
}

TEST_F(MenuAnimationTest, EveryButtonClicksWhileMusicIsOn) {
  Open();
  Run(3);
  AudioSource& clicks = ClickSource();
  At(std::string(kColumn) + "Garage").GetComponent<ui::Button>()->Press();
  At("Canvas/Panels/SelectVehicle/Back").GetComponent<ui::Button>()->Press();
  // Two presses on two different panels must give two one-shots, one for each.
  EXPECT_EQ(clicks.oneShotCount(), 2);
  std::vector<ui::Button*> buttons;
  world().FindObjectsOfType(buttons, true);
  const Transform& canvas = At("Canvas").transform();
  for (ui::Button* b : buttons) {
    // Buttons outside the canvas are skipped; those below it need at least one handler wired in
    // the scene.
    if (b->transform().IsChildOf(canvas)) {
      EXPECT_GE(b->onClick.persistentCount(), 1u) << world().PathOf(b->gameObject());
    }
  }
}

TEST_F(MenuAnimationTest, MusicOffSilencesTheClicks) {
  Open([](PrefsStore& p) { prefkeys::Write(p, prefkeys::kMusicActive, 1); });
  Run(3);
  At(std::string(kColumn) + "Garage").GetComponent<ui::Button>()->Press();
  // Clicks follow the music switch; the audio switch is not touched here.
  EXPECT_EQ(ClickSource().oneShotCount(), 0);
  EXPECT_TRUE(world().log.Contains(LogLevel::Info, "ses kapalı"));
}

}  // namespace
}  // namespace hh::test
