// The bar at the top (money and fuel, always shown) and the main panel.
#include "content/menu/menu_build.h"
#include "content/menu/menu_icons.h"
#include "content/sound/sound_bank.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shell/ubo_button_slide_animation.h"

namespace hh::content::menu {

// Lays out the strip and stores its score text, fuel gauge and percent text in b.draft.
// BuildMenuCamera later hands that draft to the MainMenu component, so a reference set after that
// point would not reach the menu. b.canvas must be set before the call, and BuildFreeCash later
// looks the strip up by the name TopBar.
void BuildTopBar(MenuBuild& b) {
  World& w = b.world;
  ui::Image& strip = Box(w, *b.canvas, "TopBar", {{0, -40}, {1920, 80}}, Color(0, 0, 0, 0.55f));
  // Along the whole top edge, however wide or tall the screen.
  strip.rectTransform()->SetAnchors({0, 1}, {1, 1});
  // With the anchors at both side edges, the width here is counted relative to the canvas width,
  // so 0 means exactly as wide as the screen, while 80 stays the height.
  strip.rectTransform()->SetSizeDelta({0, 80});
  Transform& bar = strip.transform();

  Transform& money = Element(w, bar, "Money", {{-640, 0}, {420, 64}}).transform();
  CoinIcon(w, money, "CoinIcon", {{-170, 0}, {56, 56}});
  ui::Text& score = Label(w, money, "GameScore", "0", {{30, 0}, {320, 64}}, style::kBodySize,
                          ui::TextAnchor::MiddleLeft, style::kGold);
  score.fontStyle = ui::FontStyle::Bold;
  b.draft.menuGUI.GameScore = Ref<ui::Text>(&score);

  Transform& fuel = Element(w, bar, "Fuel", {{560, 0}, {560, 64}}).transform();
  FuelCanIcon(w, fuel, "FuelIcon", {{-250, 0}, {56, 56}});
  Box(w, fuel, "GaugeBack", {{-40, 0}, {320, 30}}, style::kQuiet);
  ui::Image& gauge = Box(w, fuel, "FuelGauge", {{-40, 0}, {320, 30}}, Color(0.3f, 0.85f, 0.35f, 1));
  // A filled image draws only the part given by its fill amount. GaugeBack has the same place and
  // size and is made first, so it shows through as the empty part of the tank.
  gauge.type = ui::ImageType::Filled;
  gauge.fillMethod = ui::FillMethod::Horizontal;
  b.draft.fuelImage = Ref<ui::Image>(&gauge);
  ui::Text& percent = Label(w, fuel, "FuelPercent", "0%", {{200, 0}, {140, 64}}, style::kBodySize,
                            ui::TextAnchor::MiddleLeft);
  b.draft.fuelPercentText = Ref<ui::Text>(&percent);

  Label(w, bar, "Logo", "HEAVYHAUL", {{0, 0}, {600, 70}}, 48).fontStyle = ui::FontStyle::Bold;
}

namespace {

using Slide = Ubo_ButtonSlideAnimation;

// The column's buttons come in one after the other, alternating sides, once when the menu opens (armed
// here, not on enable, so coming back from a panel shows them in place at once).
class ColumnSlides {
 public:
  // One looping source is made for the whole column and shared by the slides, instead of one for
  // each button. It must not play on awake, since it should sound only while a button moves.
  ColumnSlides(World& world, Transform& column) {
    GameObject& soundObject = world.CreateObject("SlideSound", &column);
    sound_ = &soundObject.AddComponent<AudioSource>();
    sound_->playOnAwake = false;
    sound_->loop = true;
    sound_->volume = 0.5f;
    sound_->clip = std::make_shared<const AudioClip>(sound::Make(sound::SoundId::Sliding));
  }

  // The order of the calls is the order of the slides, because each new slide is told to wait for
  // the one added before it. With the four buttons below, Play comes from the left and waits for
  // nothing, Garage from the right after Play, Settings from the left after Garage, and Quit from
  // the right after Settings.
  void Add(ui::Button& button) {
    Slide draft;
    draft.slideFrom = left_ ? Slide::SlideFrom::Left : Slide::SlideFrom::Right;
    draft.playWhenThisEnds = previous_;
    draft.slidingAudioSource = Ref<AudioSource>(sound_);
    Slide& slide = button.gameObject().AddComponent<Slide>(draft);
    slide.actNow = true;
    previous_ = Ref<Slide>(&slide);
    left_ = !left_;
  }

 private:
  // Not owned: the source belongs to the world's SlideSound object and outlives this helper, which
  // exists only while BuildMainPanel runs.
  AudioSource* sound_ = nullptr;
  Ref<Slide> previous_;
  bool left_ = true;
};

}  // namespace

// Must run before BuildServices, which hangs its offers box on the panel stored in
// b.draft.menuPanels.MainMenu.
void BuildMainPanel(MenuBuild& b) {
  World& w = b.world;
  GameObject& panel = PanelRoot(w, *b.panels, "MainMenu", "", false);
  b.draft.menuPanels.MainMenu = Ref<GameObject>(&panel);
  Transform& column =
      Box(w, panel.transform(), "Column", {{-640, -40}, {520, 760}}, style::kPanel).transform();
  struct Entry {
    const char* name;
    const char* label;
    Panels panel;
  };
  const Entry entries[] = {{"Play", "PLAY", Panels::SelectLevelsnow},
                           {"Garage", "GARAGE", Panels::SelectVehicle},
                           {"Settings", "SETTINGS", Panels::Settings}};
  ColumnSlides slides(w, column);
  // Entries land at 220, 70 and -80. The loop leaves y at -230, and Quit goes 60 lower, at -290,
  // to stand apart from the others.
  float y = 220;
  for (const Entry& e : entries) {
    ui::Button& button = MakeButton(w, column, e.name, e.label, {{0, y}, {420, 110}});
    b.OnClick(button, "CurrentPanel", Arg::Int(int(e.panel)));
    if (e.panel == Panels::SelectLevelsnow) NavigateFirst(button);
    slides.Add(button);
    y -= 150;
  }
  ui::Button& quit = MakeButton(w, column, "Quit", "QUIT", {{0, y - 60}, {420, 100}}, style::kQuiet);
  b.OnClick(quit, "ClickExitButton");
  slides.Add(quit);
}

}  // namespace hh::content::menu
