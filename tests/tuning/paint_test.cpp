// The paint shop: loading a truck's saved paint, the live preview, confirmation, liveries and sections.
#include <gtest/gtest.h>

#include <memory>

#include "garage_fixture.h"
#include "platform/ui/text.h"
#include "tuning/change_color.h"

namespace hh::test {
namespace {

using namespace prefkeys;
constexpr double kFrame = 1.0 / 60;

// Compares all four channels, alpha included, with a tolerance for the rounding of float
// arithmetic.
bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
         std::abs(a.a - b.a) < 1e-5f;
}

// A paint shop for two trucks in its own world. `seed` writes to the store first, because the
// first tick already loads the shown truck's paint; the constructor returns after that tick.
struct PaintShop {
  explicit PaintShop(const std::function<void(PrefsStore&)>& seed = {}) {
    if (seed) seed(w.prefs());
    menu = &w.CreateObject("Menu").AddComponent<CountingMenu>();
    ChangeColor draft;
    for (int t = 0; t < 2; ++t) {
      // Each pass adds one material to all six lists, so index t belongs to truck t in every one
      // of them.
      for (auto* list : {&draft.Mat, &draft.GMat, &draft.Nmat, &draft.w1Mat, &draft.w2Mat, &draft.Smat})
        list->push_back(MakeMaterial());
      // A mid grey differs from the default black, which lets a test see that a truck's body was
      // not touched.
      draft.Mat.back()->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    }
    for (int l = 0; l < 3; ++l) draft.Livery.push_back(std::make_shared<Texture>());
    // The three groups differ in both value and channel, so a mix-up between the two wheel colours
    // and the smoke would show.
    draft.w1R = 0.1f, draft.w2G = 0.2f, draft.sB = 0.3f;
    // Gives the smoke an opacity that the shop has no value for, to check that recolouring keeps
    // it.
    draft.Smat[0]->SetColor("_TintColor", Color(1, 1, 1, 0.35f));
    draft.mainMenu = Ref<MainMenu>(menu);
    draft.SectionText = Ref<ui::Text>(&w.CreateObject("SectionText").AddComponent<ui::Text>());
    draft.BodySection = Ref<GameObject>(&w.CreateObject("Body"));
    draft.DetailsSection = Ref<GameObject>(&w.CreateObject("Details"));
    shop = &w.CreateObject("PaintShop").AddComponent<ChangeColor>(draft);
    w.Tick(kFrame);
  }
  Material& Body(int t) { return *shop->Mat[size_t(t)]; }
  // Changes the menu's truck number and ticks once, since the shop notices the change in its frame
  // update.
  void Show(int truck) {
    menu->currentVehicleNumber = truck;
    w.Tick(kFrame);
  }

  // Declared first, so the world exists before the constructor body uses it. The two pointers
  // below refer to components living in it and must not be used after it is gone.
  World w{WorldOptions{.prefsPath = "", .seed = 1, .echoLog = false, .captureLog = true}};
  CountingMenu* menu = nullptr;
  ChangeColor* shop = nullptr;
};

TEST(ChangeColor, ANeverPaintedTruckLoadsTheDefaultsAndShowsThemEveryFrame) {
  PaintShop s;
  const ChangeColor& c = *s.shop;
  EXPECT_EQ(c.R + c.G + c.B + c.Metallic, 0);
  EXPECT_FLOAT_EQ(c.Glossiness, 0.95f);
  EXPECT_EQ(c.SelectedLivery, 0);
  EXPECT_TRUE(Near(c.Glass, Color(0, 0, 0, 1)));
  EXPECT_TRUE(Near(s.Body(0).GetColor("_Color"), Color(0, 0, 0, 1)));
  EXPECT_FLOAT_EQ(s.Body(0).GetFloat("_Glossiness"), 0.95f);
  EXPECT_EQ(s.Body(0).GetTexture("_MainTex"), c.Livery[0]);
  EXPECT_TRUE(Near(s.Body(1).GetColor("_Color"), Color(0.5f, 0.5f, 0.5f, 1)));  // another truck: untouched
  // The shop's own wheel and smoke values on the truck's materials; smoke keeps its opacity.
  EXPECT_TRUE(Near(s.shop->w1Mat[0]->GetColor("_Color"), Color(0.1f, 0, 0, 1)));
  EXPECT_TRUE(Near(s.shop->w2Mat[0]->GetColor("_Color"), Color(0, 0.2f, 0, 1)));
  EXPECT_TRUE(Near(s.shop->Smat[0]->GetColor("_TintColor"), Color(0, 0, 0.3f, 0.35f)));
  EXPECT_TRUE(Near(s.shop->Nmat[0]->GetColor("_Color"), Color(0, 0, 0, 1)));
  // The setters are followed by a tick because the materials are refreshed frame by frame from the
  // shop's values.
  s.shop->SetR(0.7f);
  s.shop->SetGlassA(0.4f);
  s.shop->SetNeonG(1);
  s.w.Tick(kFrame);
  EXPECT_TRUE(Near(s.Body(0).GetColor("_Color"), Color(0.7f, 0, 0, 1)));
  EXPECT_TRUE(Near(s.shop->GMat[0]->GetColor("_Color"), Color(0, 0, 0, 0.4f)));
  EXPECT_TRUE(Near(s.shop->Nmat[0]->GetColor("_Color"), Color(0, 1, 0, 1)));
  EXPECT_FALSE(s.w.prefs().HasKey("0RedMat"));  // nothing saved before confirmation
}

// Keys are the truck number followed by the value's name. Truck 1 has only some of its keys
// seeded, so showing it mixes saved values with defaults: red 0.25 with green and blue 0.
TEST(ChangeColor, ConfirmationSavesEveryValueAndATruckChangeLoadsTheSaved) {
  PaintShop s([](PrefsStore& p) {
    p.SetFloat("1RedMat", 0.25f);
    p.SetFloat("1GlossMat", 0.5f);
    p.SetInt("1Livery", 2);
    p.SetFloat("1GlassA", 0.3f);
    p.SetFloat("1neonB", 0.8f);
  });
  ChangeColor& c = *s.shop;
  c.SetR(0.9f), c.SetG(0.8f), c.SetB(0.7f), c.SetGloss(0.6f), c.SetMetal(0.5f);
  c.SetGlassR(0.1f), c.SetGlassG(0.2f), c.SetGlassB(0.3f), c.SetGlassA(0.6f);
  c.SetNeonR(0.4f), c.SetNeonG(0.5f), c.SetNeonB(0.6f);
  c.ConfirmColor();
  const PrefsStore& p = s.w.prefs();
  // The wheel and smoke entries were never touched by a setter; they are the values the draft
  // started with, and confirmation has to write them too.
  const std::pair<const char*, float> saved[] = {
      {"0RedMat", 0.9f}, {"0GreenMat", 0.8f}, {"0BlueMat", 0.7f}, {"0GlossMat", 0.6f}, {"0MetalMat", 0.5f},
      {"0GlassR", 0.1f}, {"0GlassG", 0.2f},   {"0GlassB", 0.3f},  {"0GlassA", 0.6f},   {"0neonR", 0.4f},
      {"0neonG", 0.5f},  {"0neonB", 0.6f},    {"0wheel1R", 0.1f}, {"0wheel1G", 0},     {"0wheel1B", 0},
      {"0wheel2R", 0},   {"0wheel2G", 0.2f},  {"0wheel2B", 0},    {"0smokeR", 0},      {"0smokeG", 0},
      {"0smokeB", 0.3f}};
  for (const auto& [key, value] : saved) {
    EXPECT_TRUE(p.HasKey(key)) << key;
    // The fallback of -1 matches no expected value, so a missing key cannot pass for a saved 0
    // such as that of 0wheel1G.
    EXPECT_FLOAT_EQ(p.GetFloat(key, -1), value) << key;
  }
  EXPECT_EQ(p.GetInt("0Livery", -1), 0);

  // The switch replaces all the values in the shop, so whatever truck 0 had must be confirmed by
  // now.
  s.Show(1);
  EXPECT_FLOAT_EQ(c.R, 0.25f);
  EXPECT_FLOAT_EQ(c.Glossiness, 0.5f);
  EXPECT_EQ(c.SelectedLivery, 2);
  EXPECT_EQ(s.Body(1).GetTexture("_MainTex"), c.Livery[2]);
  EXPECT_FLOAT_EQ(c.gA, 0.3f);
  EXPECT_FLOAT_EQ(c.nB, 0.8f);
  EXPECT_TRUE(Near(s.Body(1).GetColor("_Color"), Color(0.25f, 0, 0, 1)));
  // Truck 0 keeps the last colour shown on its material.
  EXPECT_TRUE(Near(s.Body(0).GetColor("_Color"), Color(0.9f, 0.8f, 0.7f, 1)));
}

TEST(ChangeColor, ALiveryIsSavedAtOnceAnUnconfirmedColourIsLost) {
  PaintShop s;
  ChangeColor& c = *s.shop;
  // Both the store and the material are checked without a tick in between: choosing a livery acts
  // within the call.
  c.SetLivery(2);
  EXPECT_EQ(s.w.prefs().GetInt("0Livery"), 2);
  EXPECT_EQ(s.Body(0).GetTexture("_MainTex"), c.Livery[2]);
  c.SetB(1);
  // Going to the other truck and back forces truck 0 to load again from the store, where blue was
  // never written and the livery was.
  s.Show(1);
  s.Show(0);
  EXPECT_EQ(c.B, 0);
  EXPECT_EQ(c.SelectedLivery, 2);
  c.SetLivery(7);  // no such livery: nothing changes
  EXPECT_EQ(s.w.prefs().GetInt("0Livery"), 2);
}

TEST(ChangeColor, TheSectionButtonAlternatesDetailsAndBody) {
  PaintShop s;
  ChangeColor& c = *s.shop;
  c.NextSection();
  EXPECT_EQ(c.SectionText->text, "Details");
  EXPECT_FALSE(c.BodySection->activeSelf());
  EXPECT_TRUE(c.DetailsSection->activeSelf());
  c.NextSection();
  // Section goes back to 1 for the body, so two presses make a full round.
  EXPECT_EQ(c.Section, 1);
  EXPECT_EQ(c.SectionText->text, "Body");
  EXPECT_TRUE(c.BodySection->activeSelf());
  EXPECT_FALSE(c.DetailsSection->activeSelf());
}

}  // namespace
}  // namespace hh::test
