// The HUD's count of a machine job: what the job's counter holds out of the count that does the job,
// over a bar, in the done colour from that count on; rewritten only when the count changes.
#include <gtest/gtest.h>

#include "driving/job_count_gauge.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh::test {
namespace {

class JobCountGaugeTest : public ::testing::Test {
 protected:
  JobCountGaugeTest() {
    GameObject& hud = world.CreateObject("Gauge");
    gauge = &hud.AddComponent<JobCountGauge>();
    text = &world.CreateObject("Text", &hud.transform()).AddComponent<ui::Text>();
    bar = &world.CreateObject("Bar", &hud.transform()).AddComponent<ui::Image>();
    counter = &world.CreateObject("Job").AddComponent<LogAttechmentNextMisInfo>();
    gauge->counter = Ref<LogAttechmentNextMisInfo>(counter);
    gauge->text = Ref<ui::Text>(text);
    gauge->bar = Ref<ui::Image>(bar);
    gauge->word = "LOGS HELD";
  }

  World world{WorldOptions{.prefsPath = "", .echoLog = false}};
  JobCountGauge* gauge = nullptr;
  ui::Text* text = nullptr;
  ui::Image* bar = nullptr;
  LogAttechmentNextMisInfo* counter = nullptr;
};

TEST_F(JobCountGaugeTest, ShowsTheCountOutOfFourAndTurnsDoneAtFour) {
  struct Case {
    int count;
    const char* shown;
    float fill;
    bool done;
  };
  // A grapple may hold more than four; a count let go below nothing shows nothing.
  const Case cases[] = {{0, "LOGS HELD 0 / 4", 0, false},     {1, "LOGS HELD 1 / 4", 0.25f, false},
                        {3, "LOGS HELD 3 / 4", 0.75f, false}, {4, "LOGS HELD 4 / 4", 1, true},
                        {6, "LOGS HELD 6 / 4", 1, true},      {2, "LOGS HELD 2 / 4", 0.5f, false},
                        {-1, "LOGS HELD 0 / 4", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    counter->count = c.count;
    world.Tick(0.02);
    EXPECT_EQ(text->text, c.shown);
    EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
    const Color want = c.done ? gauge->doneColor : gauge->workingColor;
    EXPECT_EQ(bar->color.g, want.g);
    EXPECT_EQ(text->color.g, c.done ? gauge->doneColor.g : Color::white().g);
  }
}

TEST_F(JobCountGaugeTest, WritesTheTextOnlyWhenTheCountChanges) {
  counter->count = 2;
  world.Tick(0.02);
  ASSERT_EQ(text->text, "LOGS HELD 2 / 4");
  text->text = "marked";
  world.Tick(0.02);
  EXPECT_EQ(text->text, "marked") << "the same count leaves the text alone";
  counter->count = 3;
  world.Tick(0.02);
  EXPECT_EQ(text->text, "LOGS HELD 3 / 4");
}

}  // namespace
}  // namespace hh::test
