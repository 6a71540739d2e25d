#include "content/mission/mission_results_panel.h"

#include "content/menu/menu_widgets.h"
#include "content/mission/driving_hud.h"
#include "content/mission/mission_route.h"
#include "content/sound/sound_bank.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "shell/canvas_control.h"
#include "shell/finish_canvas.h"
#include "shell/run_button.h"
#include "shell/sound_manager.h"
#include "shell/ubo_button_slide_animation.h"
#include "shell/ubo_count_animation.h"
#include "shell/ubo_ui_animation.h"

namespace hh::content {

namespace {

namespace M = menu;
namespace S = menu::style;

constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Vector2 kCardSize{860, 700};
constexpr float kRowWidth = 640;

// A row of the card: its name on the left, its value on the right; returns the value.
ui::Text& Row(World& world, Transform& card, const char* name, const char* title, float y) {
  Transform& row = M::Element(world, card, name, {{0, y}, {kRowWidth, 80}}).transform();
  M::Label(world, row, "Title", title, {{-kRowWidth / 4, 0}, {kRowWidth / 2, 80}}, S::kBodySize,
           ui::TextAnchor::MiddleLeft, S::kDim);
  return M::Label(world, row, "Value", "", {{kRowWidth / 4, 0}, {kRowWidth / 2, 80}}, S::kBodySize + 10,
                  ui::TextAnchor::MiddleRight, S::kText);
}

constexpr float kPopInSeconds = 0.25f;

// The title grows in as the card appears; the rows and the button stay put, so the pay reads and the
// button answers from the first frame.
void PopIn(GameObject& element) {
  Ubo_UI_Animation popIn;
  popIn.slideFrom = Ubo_UI_Animation::SlideFrom::Scale;
  popIn.actWhenEnabled = true;
  popIn.speed = kPopInSeconds;
  element.AddComponent<Ubo_UI_Animation>(popIn);
}

// Every HUD button built so far (pause, park, results) clicks through the scene's sound manager; the
// driving HUD wired its own camera button already.
void WireClickSounds(World& world, const DrivingHud& hud) {
  Transform& canvas = hud.canvas->transform();
  SoundManager* sounds = world.FindObjectOfType<SoundManager>(true);
  if (!sounds) return;
  std::vector<ui::Button*> buttons;
  world.FindObjectsOfType(buttons, true);
  for (ui::Button* button : buttons)
    if (button != hud.cameraButton && button->transform().IsChildOf(canvas))
      button->onClick.AddPersistent(*sounds, "ButtonClickManager");
}

AudioSource& Ticking(World& world, Transform& parent) {
  GameObject& o = world.CreateObject("CountSound", &parent);
  AudioSource& source = o.AddComponent<AudioSource>();
  source.playOnAwake = false;
  source.loop = true;
  source.volume = 0.5f;
  source.clip = std::make_shared<const AudioClip>(sound::Make(sound::SoundId::CountingTick));
  return source;
}

// The pay row slides in from the right, then its number counts up from 0 with a ticking sound. The
// sound sits under the hidden card, so the results' silencing of the scene leaves it alone.
void CountThePay(World& world, ui::Text& pay) {
  Transform& row = *pay.transform().parent();
  Ubo_CountAnimation count;
  count.countingAudioSource = Ref<AudioSource>(&Ticking(world, row));
  pay.gameObject().AddComponent<Ubo_CountAnimation>(count);
  Ubo_ButtonSlideAnimation slide;
  slide.slideFrom = Ubo_ButtonSlideAnimation::SlideFrom::Right;
  slide.actWhenEnabled = true;
  slide.playSound = false;
  row.gameObject().AddComponent<Ubo_ButtonSlideAnimation>(slide);
}

void FillCard(World& world, Transform& card, FınıshCanvas& filler) {
  ui::Text& title = M::Label(world, card, "Title", "MISSION COMPLETE",
                             {{0, kCardSize.y / 2 - 80}, {kCardSize.x, 100}}, S::kTitleSize);
  title.fontStyle = ui::FontStyle::Bold;
  PopIn(title.gameObject());
  ui::Text& time = Row(world, card, "Time", "TIME", 150);
  time.text = "00:00";
  filler.secondTimeText = Ref<ui::Text>(&time);
  // Hours and minutes are also written on their own; the clock above already reads minutes:seconds
  // over the whole run, so the two stay off screen rather than repeat it.
  Transform& split = M::Element(world, card, "TimeParts", {{0, 150}, {kRowWidth, 80}}).transform();
  filler.hourTimeText = Ref<ui::Text>(&M::Label(world, split, "Hours", "", {{0, 0}, {200, 80}}));
  filler.minTimeText = Ref<ui::Text>(&M::Label(world, split, "Minutes", "", {{0, 0}, {200, 80}}));
  split.gameObject().SetActive(false);
  filler.fuelText = Ref<ui::Text>(&Row(world, card, "Fuel", "FUEL USED", 50));
  ui::Text& pay = Row(world, card, "Pay", "PAY ($)", -50);
  pay.color = S::kGold;
  filler.moneyText = Ref<ui::Text>(&pay);
  CountThePay(world, pay);
}

}  // namespace

GameObject* BuildMissionResults(World& world, const DrivingHud& hud) {
  GameObject& canvas = hud.canvas->gameObject();
  CanvasControl* run = canvas.GetComponent<CanvasControl>();
  if (!run) return nullptr;
  ui::Image& dim = M::Cover(world, canvas.transform(), "FinishPanel", kDim);
  ui::Image& card = M::Box(world, dim.transform(), "Card", {{0, 0}, kCardSize}, S::kPanel, true);
  FınıshCanvas& filler = canvas.AddComponent<FınıshCanvas>();
  filler.cvControl = Ref<CanvasControl>(run);
  filler.info_sc_object = MissionRouteDataOf(world).info;
  FillCard(world, card.transform(), filler);
  ui::Button& next = M::MakeButton(world, card.transform(), "Continue", "CONTINUE", {{0, -230}, {480, 110}});
  next.onClick.AddPersistent(*run, "NextOpen");
  M::NavigateFirst(next);
  M::NavigateBack(next);
  next.gameObject().AddComponent<RunButton>().keyPress = "Return";
  KeyCap(world, next.transform(), "ENTER", {0.5f, 0.5f}, {170, -36});
  dim.gameObject().SetActive(false);
  run->FinishPanel = Ref<GameObject>(&dim.gameObject());
  run->finCanvas = Ref<FınıshCanvas>(&filler);
  WireClickSounds(world, hud);
  // The card's pop-in starts from the park click, inside the UI's event handling, where no system may
  // be added.
  TweenSystem::Of(world);
  return &dim.gameObject();
}

}  // namespace hh::content
