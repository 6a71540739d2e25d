// The gear lever's notches and spring-back, and the ignition indicator.
#include <vector>

#include "driving/driving_fixture.h"
#include "driving/gear_controller.h"
#include "driving/start_anim.h"

namespace hh::test {
namespace {

// Wires a slider to a `GearController` as a scene would: each value change calls `ManualGear` and
// letting go calls `ResetSliders`. Gears therefore change inside `SetValue`, without a frame in
// between. Most checks need one `Frame()` first, as the first run gives the lever its -1 to 1
// range.
class GearLeverTest : public DrivingControls {
 protected:
  ui::Slider* lever = nullptr;
  GearController* gear = nullptr;

  GearLeverTest() {
    ui::RectTransform& r = ui::CreateUiObject(world, "GearLever", &canvas->transform());
    r.SetSizeDelta({80, 300});
    lever = &r.gameObject().AddComponent<ui::Slider>();
    lever->direction = ui::SliderDirection::BottomToTop;
    gear = &provider->gameObject().AddComponent<GearController>();
    gear->kovaSlider = Ref<ui::Slider>(lever);
    lever->onValueChanged.AddPersistent(*gear, "ManualGear");
    lever->onPointerUp.AddPersistent(*gear, "ResetSliders");
  }
  // Raises the pointer-up event directly, so no touch on the lever is needed.
  void Release() { lever->onPointerUp.Invoke(); }
};

TEST_F(GearLeverTest, FirstRunSetsTheRangeAndFindsTheInputOnItsObject) {
  lever->SetValue(1);  // the scene's starting value
  // A first run that copied the controller's gear would replace this 1 with 0, so finding 1 at the
  // end shows that nothing was written.
  provider->currentGear = 1;
  Frame();
  EXPECT_FLOAT_EQ(lever->minValue(), -1);
  EXPECT_FLOAT_EQ(lever->maxValue(), 1);
  EXPECT_EQ(gear->currentGear, 0) << "the starting value is not read";
  EXPECT_EQ(gear->mobileVehicleInputProvider.get(), provider);
  EXPECT_EQ(provider->currentGear, 1) << "the input's gear is not written at the first run";
}

TEST_F(GearLeverTest, NotchesSetTheGearAndThePedalMeaning) {
  Frame();
  // The finger stays down for the whole test, so the changes between braking and accelerating
  // below come from the gear alone.
  Hold(*pedal, 0);
  lever->SetValue(-1);
  Frame();
  EXPECT_EQ(gear->currentGear, -1);
  EXPECT_EQ(provider->currentGear, -1);
  EXPECT_FLOAT_EQ(provider->Brakes(), 1) << "the pedal brakes";
  EXPECT_FLOAT_EQ(provider->Throttle(), 0);
  lever->SetValue(0);
  EXPECT_EQ(provider->currentGear, 0);
  EXPECT_FLOAT_EQ(provider->Throttle(), 1) << "neutral still accelerates";
  EXPECT_FLOAT_EQ(provider->Brakes(), 0);
  lever->SetValue(1);
  EXPECT_EQ(provider->currentGear, 1);
  EXPECT_FLOAT_EQ(provider->Throttle(), 1);
}

TEST_F(GearLeverTest, LeverLeftBetweenNotchesSpringsBack) {
  Frame();
  // 0.6 is on no notch, so the gear stays at 0.
  lever->SetValue(0.6f);
  EXPECT_EQ(gear->currentGear, 0);
  EXPECT_EQ(provider->currentGear, 0) << "copied in every case";
  Release();
  EXPECT_FLOAT_EQ(lever->value(), 0);
  EXPECT_EQ(gear->currentGear, 0);
  lever->SetValue(-1);
  // The notch nearest to -0.3 is 0, but the last one reached is -1, and that is where the release
  // puts the lever.
  lever->SetValue(-0.3f);
  Release();
  EXPECT_FLOAT_EQ(lever->value(), -1) << "back to the last notch reached";
  EXPECT_EQ(provider->currentGear, -1);
}

TEST_F(GearLeverTest, DraggingAcrossPassesThroughNeutral) {
  Frame();
  std::vector<int> seen;
  // Added after the persistent `ManualGear` call and run after it, so it sees the gear already
  // updated for each value.
  lever->onValueChanged.AddListener([&](float) { seen.push_back(provider->currentGear); });
  for (float v : {1.0f, 0.5f, 0.0f, -0.5f, -1.0f}) lever->SetValue(v);
  // Between notches the last gear is held: 0.5 still reads 1 and -0.5 still reads 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 0, 0, -1}));
}

TEST_F(GearLeverTest, WithoutASliderOrInputNothingBreaks) {
  gear->kovaSlider.reset();
  // Removes just the input component; the gear controller on the same object lives on and is used
  // below.
  world.Destroy(*provider);
  Frame();
  gear->currentGear = 1;
  gear->ManualGear();
  gear->ResetSliders();
  EXPECT_EQ(gear->currentGear, 1);
}

// Tests run one frame before the first press, because the first run clears `isRunning` and would
// undo an earlier press.
class StartAnimTest : public DrivingControls {
 protected:
  ui::Image* image = nullptr;
  StartAnim* ignition = nullptr;

  StartAnimTest() {
    ui::RectTransform& r = ui::CreateUiObject(world, "Ignition", &canvas->transform());
    image = &r.gameObject().AddComponent<ui::Image>();
    image->type = ui::ImageType::Filled;
    image->SetFillAmount(0);
    ignition = &r.gameObject().AddComponent<StartAnim>();
    ignition->anim = Ref<ui::Image>(image);
  }
  void Seconds(double s) {
    for (int i = 0; i < int(s * 60 + 0.5); ++i) Frame();
  }
  bool Logged(std::string_view text) const { return world.log.Contains(LogLevel::Info, text); }
};

// The counter grows by `speed` a second and the image shows it as a share of 100: at 50, one
// second gives 0.5 and two seconds give 1. After three the counter is at 150 while the fill stays
// at 1. The second press sets both back to 0.
TEST_F(StartAnimTest, FillsWhileRunningAndEmptiesOnTheNextPress) {
  ignition->speed = 50;
  ignition->isRunning = true;  // the first run clears it
  Frame();
  EXPECT_FALSE(ignition->isRunning);
  ignition->Atesle();
  EXPECT_TRUE(ignition->isRunning);
  EXPECT_TRUE(Logged("ATESLLEEE   True"));
  Seconds(1);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 0.01f);
  Seconds(1);
  EXPECT_NEAR(image->fillAmount(), 1, 0.01f) << "full 2 s after the press";
  Seconds(1);
  EXPECT_NEAR(ignition->sayı, 150, 1) << "the counter keeps growing";
  EXPECT_FLOAT_EQ(image->fillAmount(), 1) << "the image stays full";
  ignition->Atesle();
  EXPECT_FALSE(ignition->isRunning);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
  EXPECT_FLOAT_EQ(ignition->sayı, 0);
  EXPECT_TRUE(Logged("ATESLLEEE   False"));
  Seconds(1);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
}

// Leaves `speed` at its default: the press is accepted, but the counter has nothing to add.
TEST_F(StartAnimTest, ZeroSpeedStartsButNeverFills) {
  Frame();
  ignition->Atesle();
  Seconds(2);
  EXPECT_TRUE(ignition->isRunning);
  EXPECT_FLOAT_EQ(ignition->sayı, 0);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
}

// Calls the press by its bound name, as a button in a scene does. At speed 100, half a second
// fills half the image.
TEST_F(StartAnimTest, PressedThroughItsBindingLikeAButton) {
  ignition->speed = 100;
  Frame();
  EXPECT_TRUE(CallByName(*ignition, "Atesle", Arg::None()));
  Seconds(0.5);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
  // Dropping the image halfway must not stop the count, which goes on from 50 to 100.
  ignition->anim.reset();
  Seconds(0.5);
  EXPECT_NEAR(ignition->sayı, 100, 2) << "counts on without an image";
}

}  // namespace
}  // namespace hh::test
