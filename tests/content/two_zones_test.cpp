// A log inside two carrying zones at once: two static triggers that overlap in the middle.
#include <gtest/gtest.h>

#include "content/carry_fixture.h"
#include "driving/carrying_zone.h"
#include "platform/physics/primitive_colliders.h"

namespace hh::test {
namespace {

class TwoZonesTest : public CarryFixture {
 protected:
  void SetUp() override {
    CarryFixture::SetUp();
    zoneA = &MakeZone("ZoneA", -1.5f);
    zoneB = &MakeZone("ZoneB", 1.5f);
    Step();
  }
  // A 4 m wide zone centred at x; the two overlap between x = -0.5 and 0.5.
  GameObject& MakeZone(const std::string& name, float x) {
    GameObject& zone = world.CreateObject(name);
    zone.transform().SetPosition({x, 1, 20});
    BoxCollider& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 2, 6};
    zone.AddComponent<SetKepceParent>();
    Journal(zone);
    return zone;
  }
  // A log lying along Z on the ground at x.
  GameObject& GroundLog(float x) {
    return content::SpawnLog(world, palette, "Log", 0, 3, {{x, 0.25f, 20}, Quaternion::identity()});
  }
  // The zone whose report about the log came last in the step just run, or null.
  const ZoneReport* LastReportThisStep() const {
    const ZoneReport* last = nullptr;
    for (const ZoneReport& r : reports)
      if (r.other == "Log" && r.step == physics->stepCount()) last = &r;
    return last;
  }

  GameObject* zoneA = nullptr;
  GameObject* zoneB = nullptr;
};

TEST_F(TwoZonesTest, TheZoneReportingLastInTheStepHoldsTheLog) {
  GameObject& log = GroundLog(0);
  Step(2);  // enter, then the first stays
  int sawA = 0, sawB = 0;
  for (int i = 0; i < 20; ++i) {
    Step();
    const ZoneReport* last = LastReportThisStep();
    ASSERT_NE(last, nullptr) << "step " << i;
    EXPECT_EQ(last->call, "Stay");
    EXPECT_EQ(log.transform().parent()->gameObject().name(), last->zone) << "step " << i;
    for (const ZoneReport& r : reports)
      if (r.step == physics->stepCount()) (r.zone == "ZoneA" ? sawA : sawB) += 1;
  }
  EXPECT_EQ(sawA, 20) << "both zones report the log every step";
  EXPECT_EQ(sawB, 20);
}

TEST_F(TwoZonesTest, LeavingOneZoneLeavesTheLogLooseUntilTheOtherNextStays) {
  GameObject& log = GroundLog(0);
  Step(5);
  ASSERT_NE(log.transform().parent(), nullptr);
  log.transform().SetPosition({2.2f, 0.25f, 20});  // out of A, still well inside B
  Step(3);
  size_t exitAt = reports.size();
  for (size_t i = 0; i < reports.size(); ++i)
    if (reports[i].zone == "ZoneA" && reports[i].call == "Exit") exitAt = i;
  ASSERT_LT(exitAt, reports.size()) << "the log left zone A";
  EXPECT_EQ(reports[exitAt].parentAfter, nullptr) << "loose the moment it leaves";
  const ZoneReport* nextStay = nullptr;
  for (size_t i = exitAt + 1; i < reports.size() && !nextStay; ++i)
    if (reports[i].zone == "ZoneB" && reports[i].call == "Stay") nextStay = &reports[i];
  ASSERT_NE(nextStay, nullptr);
  EXPECT_EQ(nextStay->parentAfter, &zoneB->transform()) << "caught again at B's next stay";
  EXPECT_EQ(log.transform().parent(), &zoneB->transform());
}

TEST_F(TwoZonesTest, TrailerZoneCatchesOnEntry) {
  GameObject& trailerZone = world.CreateObject("LoadZone");
  trailerZone.SetTag("Trailer");
  trailerZone.transform().SetPosition({0, 1, -20});
  BoxCollider& box = trailerZone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {3, 2, 6};
  trailerZone.AddComponent<SetWoodChild>();
  Journal(trailerZone);
  GameObject& log = content::SpawnLog(world, palette, "Log", 0, 3, {{0, 3.5f, -20}, Quaternion::identity()});
  for (int i = 0; i < 100 && ReportsOf("Log", "Enter").empty(); ++i) Step();
  const auto entered = ReportsOf("Log", "Enter");
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0].parentAfter, &trailerZone.transform());
  EXPECT_EQ(log.transform().parent(), &trailerZone.transform());
}

}  // namespace
}  // namespace hh::test
