// print-fps: the word's parsing, the line it writes from the host's frame times, and the warning when
// the host timed no frames (headless).
#include <gtest/gtest.h>

#include "app/player_fixture.h"

namespace hh::app::test {
namespace {

// A host that reports made-up frame times for the last frames asked about.
class TimedHost : public StepHost {
 public:
  using StepHost::StepHost;
  // Hands back the same report whatever the count, and notes the count so a test can see what the
  // script asked for. The method is const, hence the mutable field.
  FrameReport RecentFrames(int count) const override {
    asked = count;
    return report;
  }
  FrameReport report;
  mutable int asked = 0;
};

// The word takes exactly one whole number. A bad line leaves the script with an error and no
// commands at all.
TEST(PrintFpsParse, TakesAFrameCountOfAtLeastOne) {
  const Script ok = ParseScript("print-fps 600");
  ASSERT_FALSE(ok.error);
  ASSERT_EQ(ok.commands.size(), 1u);
  EXPECT_EQ(ok.commands[0].kind, CommandKind::PrintFps);
  EXPECT_EQ(ok.commands[0].count, 600);
  for (const char* bad : {"print-fps 0", "print-fps -3", "print-fps many", "print-fps", "print-fps 1 2"}) {
    const Script s = ParseScript(bad);
    EXPECT_TRUE(s.error) << bad;
    EXPECT_TRUE(s.commands.empty()) << bad;
  }
}

TEST(PrintFpsLine, ShowsRateLengthsAndBusyPart) {
  // Rates are the inverse of lengths: 1 / 0.02 s is 50 fps, and a busy part of 0.008 s would allow
  // 125. The median is shown but does not enter either rate.
  EXPECT_EQ(FpsLine({300, 0.02, 0.0125, 0.008}),
            "fps 50.0 frame 20.00 ms median 12.50 ms busy 8.00 ms (125.0 fps) over 300 frames");
  // The fifth value is the draws and the sixth the fragments per pixel, rounded to one and two
  // decimals, so 1.234 shows as 1.23.
  EXPECT_EQ(FpsLine({60, 0.02, 0.02, 0.01, 54.5, 1.234}),
            "fps 50.0 frame 20.00 ms median 20.00 ms busy 10.00 ms (100.0 fps) over 60 frames draws 54.5 "
            "fragments 1.23 per pixel");
  // A negative fragment figure means there is none, and that part of the line is left out while
  // the draws stay.
  EXPECT_EQ(FpsLine({60, 0.02, 0.02, 0.01, 18, -1}),
            "fps 50.0 frame 20.00 ms median 20.00 ms busy 10.00 ms (100.0 fps) over 60 frames draws 18.0");
}

TEST(PrintFpsLine, NamesEveryPassWhenCountedByPass) {
  // The two passes filled in below add up to the total of 1.5; those left alone still appear, as
  // 0.00.
  FrameReport r{60, 0.02, 0.02, 0.01, 54.5, 1.5};
  r.byPass = true;
  r.passPerPixel[size_t(gl::FragmentPass::Terrain)] = 1.0;
  r.passPerPixel[size_t(gl::FragmentPass::Ui)] = 0.5;
  const std::string line = FpsLine(r);
  EXPECT_NE(line.find(" fragments 1.50 per pixel passes other 0.00 shadows 0.00 terrain 1.00 "),
            std::string::npos)
      << line;
  // Only the head and tail of the pass list are checked, so the passes between them are not pinned
  // here.
  EXPECT_TRUE(line.ends_with(" post 0.00 ui 0.50")) << line;
  // The same figures without byPass give no pass list.
  EXPECT_EQ(FpsLine({60, 0.02, 0.02, 0.01, 54.5, 1.5}).find("passes"), std::string::npos);
}

class PrintFpsTest : public PlayerTest {};

TEST_F(PrintFpsTest, PrintsTheHostsFrameTimes) {
  TimedHost timed(world);
  timed.report = {120, 1.0 / 60, 1.0 / 60, 0.004};
  std::ostringstream lines;
  EXPECT_EQ(ScenarioPlayer(world, timed, lines).Run(ParseScript("frames 2\nprint-fps 120\n")),
            ScenarioPlayer::kCompleted);
  EXPECT_EQ(timed.asked, 120);
  // Both frames come from "frames 2"; printing the report does not advance the world.
  EXPECT_EQ(timed.frames, 2);
  EXPECT_EQ(lines.str(), FpsLine(timed.report) + "\n");
}

TEST_F(PrintFpsTest, WarnsAndGoesOnWithoutTimedFrames) {
  // Play uses the plain StepHost, which has no frame times of its own to give. The set command
  // after it shows that the script carries on: the warning goes to the log, the output stays
  // empty, and the run still counts as completed.
  EXPECT_EQ(Play("print-fps 10\nset Probe Probe.count 4\n"), ScenarioPlayer::kCompleted);
  EXPECT_TRUE(Logged(LogLevel::Warning, "[script] line 1: no timed frames to report"));
  EXPECT_EQ(probe->count, 4);
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace hh::app::test
