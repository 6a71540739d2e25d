// What covers the menu: the entry counter, the fade of a mission start and the first-run loading bar.
#include "content/menu/menu_build.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "shell/loading.h"

namespace hh::content::menu {

namespace {

// Used for the cover and again as the last colour given to both rings, so the two must stay equal
// for the rings to look open in the middle.
constexpr Color kEnterBack{0.05f, 0.06f, 0.08f, 1};

// Nothing here hides the cover, so it is up from the moment the menu is built, unlike the mission
// fade below. The counter is a text although its field is called loadingImage; the two rings go to
// loadingImage2 and loadingImage3.
void BuildEnterPanel(MenuBuild& b) {
  World& w = b.world;
  ui::Image& cover = Cover(w, *b.canvas, "EnterPanel", kEnterBack);
  Transform& c = cover.transform();
  Label(w, c, "Title", "HEAVYHAUL", {{0, 300}, {1200, 140}}, 110).fontStyle = ui::FontStyle::Bold;
  EnterLoading& e = b.draft.loadingEnter;
  e.EnterPanel = Ref<GameObject>(&cover.gameObject());
  e.loadingImage2 = Ref<ui::Image>(&Ring(w, c, "Ring1", {{0, -20}, {300, 300}}, style::kAccent, kEnterBack));
  e.loadingImage3 = Ref<ui::Image>(&Ring(w, c, "Ring2", {{0, -20}, {240, 240}}, style::kGold, kEnterBack));
  e.loadingImage = Ref<ui::Text>(&Label(w, c, "Counter", "0", {{0, -20}, {200, 100}}, 72));
}

void BuildFade(MenuBuild& b) {
  World& w = b.world;
  ui::Image& fade = Cover(w, *b.canvas, "FadeBackGround", Color(0, 0, 0, 0.92f));
  const Color hole = Color::black();
  Transform& f = fade.transform();
  b.draft.FadeBackGround = Ref<GameObject>(&fade.gameObject());
  Label(w, f, "Title", "LOADING MISSION", {{0, 260}, {1000, 100}}, 64).fontStyle = ui::FontStyle::Bold;
  b.draft.cicrcle1 = Ref<ui::Image>(&Ring(w, f, "Circle1", {{0, -40}, {320, 320}}, style::kAccent, hole));
  b.draft.cicrcle2 = Ref<ui::Image>(&Ring(w, f, "Circle2", {{0, -40}, {260, 260}}, style::kGold, hole));
  b.draft.loadCounts = Ref<ui::Text>(&Label(w, f, "LoadCount", "0 %", {{0, -40}, {240, 100}}, 64));
  // Built in full and then hidden, so a mission start only has to switch on the object held in
  // FadeBackGround.
  fade.gameObject().SetActive(false);
}

// The bar runs once per program run; later menus leave its panel hidden.
void BuildLoadingBar(MenuBuild& b) {
  // The Loading component sits on the canvas and not on the strip, so hiding the strip does not
  // switch the component off with it.
  World& w = b.world;
  Loading& loading = b.canvas->gameObject().AddComponent<Loading>();
  ui::Image& strip = Box(w, *b.canvas, "LoadingPanel", {{0, 40}, {1920, 80}}, Color(0, 0, 0, 0.7f));
  strip.rectTransform()->SetAnchors({0, 0}, {1, 0});  // along the whole bottom edge
  strip.rectTransform()->SetSizeDelta({0, 80});
  Label(w, strip.transform(), "Label", "Preparing the garage", {{-600, 0}, {500, 60}}, style::kSmallSize,
        ui::TextAnchor::MiddleLeft, style::kDim);
  ui::Image& bar = Box(w, strip.transform(), "Bar", {{200, 0}, {1000, 20}}, style::kAccent);
  bar.type = ui::ImageType::Filled;
  bar.fillMethod = ui::FillMethod::Horizontal;
  // fillCount counts in hundredths while the image wants a fraction: a count of 40 gives a fill of
  // 0.4. Starting from the stored count keeps a rebuilt menu from showing a full bar first.
  bar.SetFillAmount(Loading::statics(w).fillCount / 100.0f);
  loading.LoadingBar = Ref<ui::Image>(&bar);
  loading.LoadingPanel = Ref<GameObject>(&strip.gameObject());
  strip.gameObject().SetActive(Loading::statics(w).isloading);
}

}  // namespace

// Runs after the panels and the top bar are on the canvas, because later siblings draw over
// earlier ones and these covers have to hide the rest.
void BuildOverlays(MenuBuild& b) {
  BuildEnterPanel(b);
  BuildFade(b);
  BuildLoadingBar(b);
}

}  // namespace hh::content::menu
