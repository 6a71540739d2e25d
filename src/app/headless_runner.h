#pragma once
// The game without a window: builds the world, plays the scenario at a fixed frame time, and ends with
// the application-quit call whether the script finished, failed, asked to quit or a quit signal came.
#include <ostream>

#include "app/app_options.h"
#include "app/frame_host.h"

namespace hh {
class World;
}

namespace hh::app {

class QuitSignals;

// One frame of --dt seconds per Advance; no view.
class HeadlessHost : public FrameHost {
 public:
  HeadlessHost(World& world, QuitSignals& signals, double dt) : world_(world), signals_(signals), dt_(dt) {}
  bool Advance() override;
  bool hasView() const override { return false; }

 private:
  World& world_;
  QuitSignals& signals_;
  double dt_;
};

// The process exit status: 0 when the scenario ran (or was ended by a quit), 2 when it failed.
int RunHeadless(const AppOptions& options, std::ostream& out);

}  // namespace hh::app
