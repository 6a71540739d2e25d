#include "content/carry_fixture.h"

#include "platform/core/math.h"

namespace hh::test {

HH_BIND(ZoneJournal) {}

void ZoneJournal::Note(const char* call, Collider& c) {
  if (!reports) return;
  reports->push_back({gameObject().name(), call, c.gameObject().name(), physics ? physics->stepCount() : 0,
                      c.transform().parent()});
}

void CarryFixture::SetUp() {
  content::EnsureSceneSystems(world);
  physics = world.GetSystem<Physics>();
  content::SpawnBlock(world, "Ground", {60, 1, 60}, palette.Get("dirt"), {{0, -0.5f, 0}});
  // Tilted back a little, as a loader carries it: a round log rests against the back wall.
  bucket = &content::SpawnLoaderBucket(world, palette, "Bucket", {{0, 4.0f, 0}, Quaternion::Euler(-8, 0, 0)});
  Journal(Zone());
  Step();
}

GameObject& CarryFixture::Log(const std::string& name, Vector3 position) {
  // Lying crosswise (along X), the way a 4 m log fits the 5 m bucket.
  return content::SpawnLog(world, palette, name, 0, 7, {position, Quaternion::Euler(0, 90, 0)});
}

void CarryFixture::Journal(GameObject& zone) {
  ZoneJournal& j = zone.AddComponent<ZoneJournal>();
  j.reports = &reports;
  j.physics = physics;
}

int CarryFixture::StepUntilParent(const GameObject& log, const Transform* parent, int limit) {
  int steps = 0;
  while (steps < limit && log.transform().parent() != parent) {
    Step();
    ++steps;
  }
  return steps;
}

std::vector<ZoneReport> CarryFixture::ReportsOf(const std::string& other, const std::string& call) const {
  std::vector<ZoneReport> out;
  for (const ZoneReport& r : reports)
    if (r.other == other && r.call == call) out.push_back(r);
  return out;
}

}  // namespace hh::test
