// print-fps N: the frame rate of the last N window frames, their median length, and their mean busy
// part, so a capped frame rate still shows how much time the frame's work leaves; then, where the host
// counted them, the mean draw calls and fragment shader invocations per screen pixel.
#include <cstdio>

#include "app/scenario_player.h"
#include "platform/core/world.h"

namespace hh::app {

std::string FpsLine(const FrameReport& r) {
  char line[240];
  const double fps = r.frame > 0 ? 1.0 / r.frame : 0.0;
  const double busyFps = r.busy > 0 ? 1.0 / r.busy : 0.0;
  std::snprintf(line, sizeof line,
                "fps %.1f frame %.2f ms median %.2f ms busy %.2f ms (%.1f fps) over %d frames", fps,
                r.frame * 1000, r.medianFrame * 1000, r.busy * 1000, busyFps, r.frames);
  std::string out = line;
  if (r.drawCalls >= 0) {
    std::snprintf(line, sizeof line, " draws %.1f", r.drawCalls);
    out += line;
  }
  if (r.fragmentsPerPixel >= 0) {
    std::snprintf(line, sizeof line, " fragments %.2f per pixel", r.fragmentsPerPixel);
    out += line;
  }
  if (r.byPass) {
    out += " passes";
    for (int p = 0; p < gl::kFragmentPasses; ++p) {
      std::snprintf(line, sizeof line, " %s %.2f", gl::FragmentPassName(gl::FragmentPass(p)),
                    r.passPerPixel[size_t(p)]);
      out += line;
    }
  }
  return out;
}

ScenarioPlayer::Outcome ScenarioPlayer::PrintFps(const ScriptCommand& c) {
  const FrameReport r = host_.RecentFrames(c.count);
  if (r.frames == 0) {
    world_.log.Warning(ErrorLine(c.line, "no timed frames to report"));
    return Outcome::Next;
  }
  out_ << FpsLine(r) << '\n';
  return Outcome::Next;
}

}  // namespace hh::app
