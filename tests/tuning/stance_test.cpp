// The stance panel: camber, offset and ride height on the model, saved by name when the panel is left.
#include <gtest/gtest.h>

#include "garage_fixture.h"
#include "tuning/details_tuning1.h"

namespace hh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// The absolute value makes a quaternion and its negative equal, as both are one rotation. The
// limit lets through a difference of about 0.16 degrees.
bool Near(Quaternion a, Quaternion b) {
  return std::abs(Quaternion::Dot(a, b)) > 1 - 1e-6f;
}
bool Near(Vector3 a, Vector3 b) {
  return (a - b).magnitude() < 1e-5f;
}

// A stance panel over three trucks, each a root with four wheels, a body and a tuning part. The
// constructor's tick has already loaded truck 0's stance when a test begins.
struct StanceShop {
  // Trucks 0 and 2 share the stance name "Twin".
  StanceShop(const std::function<void(PrefsStore&)>& seed = {}) {
    if (seed) seed(w.prefs());
    menu = &w.CreateObject("Menu").AddComponent<CountingMenu>();
    DetailsTuning1 draft;
    for (const char* name : {"Twin", "Solo", "Twin"}) {
      DetailsTuning1::Cars c;
      c.name = name;
      Transform& root = w.CreateObject(name).transform();
      // Creates a child of the truck's root, then fills in both the reference and the stock place
      // with the same position. The panel measures from the stock place, so the two must agree at
      // the start.
      const auto part = [&](const char* n, Vector3 at, Ref<Transform>& ref, Vector3& stock) {
        Transform& t = w.CreateObject(n, &root).transform();
        t.SetLocalPosition(at);
        ref = Ref<Transform>(&t);
        stock = at;
      };
      part("FL", {-1, 0.5f, 2}, c.WheelFL, c.StockWheelFL);
      part("FR", {1, 0.5f, 2}, c.WheelFR, c.StockWheelFR);
      part("RL", {-1, 0.5f, -2}, c.WheelRL, c.StockWheelRL);
      part("RR", {1, 0.5f, -2}, c.WheelRR, c.StockWheelRR);
      part("Body", {0, 1, 0}, c.Body, c.StockBody);
      part("Tuning", {0, 0.2f, 0}, c.Tuning, c.StockTuning);
      // Starts this wheel turned half round, so a test can see that loading a camber of 0 replaces
      // the rotation and does not add to it.
      c.WheelRL->SetLocalRotation(Quaternion::Euler(0, 180, 0));
      // The record is copied, but its references still lead to the same world objects.
      draft.car.push_back(c);
    }
    draft.mainMenu = Ref<MainMenu>(menu);
    stance = &w.CreateObject("Stance").AddComponent<DetailsTuning1>(draft);
    w.Tick(kFrame);
  }
  const DetailsTuning1::Cars& Car(int i) const { return stance->car[size_t(i)]; }
  // The menu only holds the number; the tick lets the panel see it and load that truck's stance.
  void Show(int truck) {
    menu->currentVehicleNumber = truck;
    w.Tick(kFrame);
  }

  World w{WorldOptions{.prefsPath = "", .seed = 1, .echoLog = false, .captureLog = true}};
  CountingMenu* menu = nullptr;
  DetailsTuning1* stance = nullptr;
};

TEST(DetailsTuning1, CamberTurnsTheWheelsOppositeWaysAndReplacesTheirRotation) {
  StanceShop s;
  // The left wheel takes the angle as given and the right wheel its negative, so the pair stays
  // mirrored.
  s.stance->SetFrontCamber(5);
  EXPECT_TRUE(Near(s.Car(0).WheelFL->localRotation(), Quaternion::Euler(0, 5, 0)));
  EXPECT_TRUE(Near(s.Car(0).WheelFR->localRotation(), Quaternion::Euler(0, -5, 0)));
  s.stance->SetBackCamber(3);
  s.stance->SetBackCamber(3);  // not added up
  EXPECT_TRUE(Near(s.Car(0).WheelRL->localRotation(), Quaternion::Euler(0, 3, 0)));
  EXPECT_TRUE(Near(s.Car(0).WheelRR->localRotation(), Quaternion::Euler(0, -3, 0)));
  EXPECT_TRUE(Near(s.Car(1).WheelFL->localRotation(), Quaternion::identity()));  // another truck
}

TEST(DetailsTuning1, OffsetFromTheRestPlacesAndHeightMovesBodyAndPartsOnly) {
  StanceShop s;
  s.stance->SetFrontOffSet(0.2f);
  // Replaces the 0.2 before it: the left wheel goes from its stock -1 to -0.9, where adding up
  // would give -0.7. The right wheel mirrors it, from 1 to 0.9.
  s.stance->SetFrontOffSet(0.1f);
  EXPECT_TRUE(Near(s.Car(0).WheelFL->localPosition(), {-0.9f, 0.5f, 2}));
  EXPECT_TRUE(Near(s.Car(0).WheelFR->localPosition(), {0.9f, 0.5f, 2}));
  // A negative offset moves the wheels outward, from 1 to 1.1 on either side.
  s.stance->SetBackOffSet(-0.1f);
  EXPECT_TRUE(Near(s.Car(0).WheelRL->localPosition(), {-1.1f, 0.5f, -2}));
  EXPECT_TRUE(Near(s.Car(0).WheelRR->localPosition(), {1.1f, 0.5f, -2}));
  // Added to each stock height: the body rises from 1 to 1.25 and the tuning part from 0.2 to
  // 0.45, while the wheels stay.
  s.stance->SetFrontHeight(0.25f);
  EXPECT_TRUE(Near(s.Car(0).Body->localPosition(), {0, 1.25f, 0}));
  EXPECT_TRUE(Near(s.Car(0).Tuning->localPosition(), {0, 0.45f, 0}));

  // The rear height is only kept: nothing of the model moves.
  std::vector<Vector3> before;
  for (const Ref<Transform>& t :
       {s.Car(0).WheelFL, s.Car(0).WheelRL, s.Car(0).WheelRR, s.Car(0).Body, s.Car(0).Tuning})
    before.push_back(t->localPosition());
  s.stance->SetBackHeight(0.3f);
  EXPECT_FLOAT_EQ(s.stance->BackHeight, 0.3f);
  size_t i = 0;
  // Must list the parts in the same order as the loop above, since `i` pairs each with its earlier
  // position.
  for (const Ref<Transform>& t :
       {s.Car(0).WheelFL, s.Car(0).WheelRL, s.Car(0).WheelRR, s.Car(0).Body, s.Car(0).Tuning})
    EXPECT_TRUE(Near(t->localPosition(), before[i++]));
  EXPECT_TRUE(Near(s.Car(0).WheelRL->localRotation(), Quaternion::identity()));  // the load set its camber 0
}

// The store key is the stance name, an underscore and the value's name, without the truck number.
// That is why trucks 0 and 2, both "Twin", read and write the same stance.
TEST(DetailsTuning1, LeavingSavesByNameAndTrucksOfOneNameShareIt) {
  StanceShop s;
  s.stance->SetFrontCamber(4);
  s.stance->SetBackCamber(2);
  s.stance->SetFrontOffSet(0.1f);
  s.stance->SetBackOffSet(0.05f);
  s.stance->SetFrontHeight(0.2f);
  s.stance->SetBackHeight(0.15f);
  // Leaving is what writes the six values; the setters before it changed only the panel and the
  // model.
  s.stance->Back();
  const PrefsStore& p = s.w.prefs();
  EXPECT_FLOAT_EQ(p.GetFloat("Twin_FrontCamber"), 4);
  EXPECT_FLOAT_EQ(p.GetFloat("Twin_BackCamber"), 2);
  EXPECT_FLOAT_EQ(p.GetFloat("Twin_FrontOffset"), 0.1f);
  EXPECT_FLOAT_EQ(p.GetFloat("Twin_BackOffset"), 0.05f);
  EXPECT_FLOAT_EQ(p.GetFloat("Twin_FrontHeight"), 0.2f);
  EXPECT_FLOAT_EQ(p.GetFloat("Twin_BackHeight"), 0.15f);

  s.Show(1);  // "Solo": its own, unsaved stance
  EXPECT_EQ(s.stance->FrontCamber, 0);
  s.stance->SetFrontCamber(-6);  // not saved
  s.Show(2);                     // the other "Twin" loads truck 0's values onto its own model
  EXPECT_FLOAT_EQ(s.stance->FrontCamber, 4);
  EXPECT_TRUE(Near(s.Car(2).WheelFL->localRotation(), Quaternion::Euler(0, 4, 0)));
  // The shared height of 0.2 is added to this truck's own stock body height of 1.
  EXPECT_TRUE(Near(s.Car(2).Body->localPosition(), {0, 1.2f, 0}));
  s.Show(1);
  EXPECT_EQ(s.stance->FrontCamber, 0);  // the unsaved change was dropped
  EXPECT_TRUE(Near(s.Car(1).WheelFL->localRotation(), Quaternion::identity()));
}

TEST(DetailsTuning1, ATruckBeyondTheRecordsIsLeftAlone) {
  StanceShop s([](PrefsStore& p) { p.SetFloat("Solo_FrontCamber", 7); });
  // There are three records, so 9 matches none. The setter and Back must then neither reach past
  // the list nor write under the name of the truck shown before.
  s.Show(9);
  s.stance->SetFrontCamber(3);
  s.stance->Back();
  EXPECT_FALSE(s.w.prefs().HasKey("Twin_FrontCamber"));
  // A valid truck brings the panel back to work: it loads the seeded 7, and the 3 set in between
  // leaves no trace.
  s.Show(1);
  EXPECT_FLOAT_EQ(s.stance->FrontCamber, 7);
}

}  // namespace
}  // namespace hh::test
