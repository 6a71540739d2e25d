#pragma once
// The windowed game: opens the window, plays options.script in it when one is given (as the headless
// runner would, with a real view for screenshots), and returns the process exit status.
#include <string>

#include "app/app_options.h"

namespace hh::app {

int RunWindow(const AppOptions& options);

// The scenario scripts/play runs when there is no display.
std::string DemoScriptPath();

}  // namespace hh::app
