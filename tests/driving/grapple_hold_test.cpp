// A log loader's grapple holds like a crane's grab, keyed on its tilt: tilted back past `holdFrom` it
// takes the logs over its forks as riders and counts them on the job's counter; tipped forward again it
// lets them fall and counts them off.
#include "content/world_kit.h"
#include "driving/carrying_zone.h"
#include "driving/grab_hold.h"
#include "driving/log_kepce_controller.h"
#include "driving/machine_fixture.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh::test {
namespace {

class GrappleHold : public MachineFixture {
 protected:
  GrappleHold() {
    content::EnsureSceneSystems(world);
    loader = &machineObject->AddComponent<LogKepceController>();
    Transform& grapple = world.CreateObject("Grapple", &machineObject->transform()).transform();
    grapple.SetLocalPosition({0, 1, 0});
    loader->kova = Ref<Transform>(&grapple);
    loader->kovaSlider = Ref<ui::Slider>(&Lever("GrappleLever"));
    loader->kovaTurnRate = 2;
    GameObject& grip = world.CreateObject("Grip", &grapple);
    BoxCollider& box = grip.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 1, 2};
    grip.AddComponent<SetKepceParent>();
    hold = &grip.AddComponent<GrabHold>();
    hold->loader = Ref<LogKepceController>(loader);
    hold->holdFrom = -15;
    counter = &world.CreateObject("Job").AddComponent<LogAttechmentNextMisInfo>();
    hold->counter = Ref<LogAttechmentNextMisInfo>(counter);
    for (int i = 0; i < 2; ++i) {
      GameObject& log = world.CreateObject("Log");
      log.SetTag("wood");
      log.transform().SetPosition({float(i) * 0.6f - 0.3f, 1, 0});
      log.AddComponent<CapsuleCollider>().radius = 0.2f;
      logs[i] = &log.AddComponent<Rigidbody>();
    }
    machineObject->AddComponent<BoxCollider>().size = {0.1f, 0.1f, 0.1f};
    machineObject->AddComponent<Rigidbody>().isKinematic = true;
    Frames(1, 0.02);  // the loader's first run gives its lever the -1..+1 range
  }
  void Tilt(float value, int frames) {
    loader->kovaSlider->SetValue(value);
    Frames(frames, 0.02);
    loader->kovaSlider->SetValue(0);
    Frames(2, 0.02);
  }

  LogKepceController* loader = nullptr;
  GrabHold* hold = nullptr;
  LogAttechmentNextMisInfo* counter = nullptr;
  Rigidbody* logs[2] = {};
};

TEST_F(GrappleHold, LevelForksHoldNothingAndTheLogsFall) {
  Frames(10, 0.02);
  EXPECT_FALSE(hold->shut());
  EXPECT_EQ(hold->heldCount(), 0);
  EXPECT_EQ(counter->count, 0);
  EXPECT_LT(logs[0]->transform().position().y, 1.0f);
}

TEST_F(GrappleHold, TiltedBackItHoldsAndCountsTheLogsThenTippedForwardLetsThemGo) {
  Tilt(-1, 10);  // -20: past -15
  ASSERT_TRUE(hold->shut());
  EXPECT_EQ(hold->heldCount(), 2);
  EXPECT_EQ(counter->count, 2);
  for (Rigidbody* log : logs) {
    EXPECT_TRUE(log->isKinematic);
    EXPECT_EQ(log->transform().parent(), &hold->transform());
  }
  const float held = logs[0]->transform().position().y;
  Frames(20, 0.02);
  EXPECT_NEAR(logs[0]->transform().position().y, held, 0.01f) << "a held log rides, it does not fall";
  Tilt(1, 5);  // -10: level enough to let go
  EXPECT_FALSE(hold->shut());
  EXPECT_EQ(hold->heldCount(), 0);
  EXPECT_EQ(counter->count, 0);
  EXPECT_FALSE(logs[0]->isKinematic);
}

// The grab's own zone may report a held log gone (the log's body is rebuilt as it turns kinematic, and
// the pair goes with it): that sets it loose, but the grapple is still tilted back, so it keeps it. A
// log another zone takes is let go and counted off.
TEST_F(GrappleHold, AHeldLogSetLooseByItsOwnZoneStaysHeldAndOneTakenElsewhereGoes) {
  Tilt(-1, 10);
  ASSERT_EQ(hold->heldCount(), 2);
  carrying::Release(*logs[0]->GetComponent<Collider>());  // what the zone's exit does
  ASSERT_EQ(logs[0]->transform().parent(), nullptr);
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1, 0.02);
    SCOPED_TRACE(frame);
    EXPECT_EQ(logs[0]->transform().parent(), &hold->transform());
    EXPECT_TRUE(logs[0]->isKinematic) << "never loose, not for a step";
    EXPECT_EQ(hold->heldCount(), 2);
    EXPECT_EQ(counter->count, 2);
  }

  GameObject& trailer = world.CreateObject("OtherZone");
  trailer.transform().SetPosition({5, 1, 0});  // clear of the grapple's zone
  logs[1]->transform().SetParent(&trailer.transform(), false);
  Frames(2, 0.02);
  EXPECT_EQ(hold->heldCount(), 1);
  EXPECT_EQ(counter->count, 1);
  EXPECT_FALSE(logs[1]->isKinematic);
  EXPECT_NE(logs[1]->transform().parent(), &hold->transform()) << "not taken back into the grapple";
}

}  // namespace
}  // namespace hh::test
