// Stand-in until the window exists: says why there is no window and plays headless instead.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/headless_runner.h"
#include "app/window_entry.h"

namespace hh::app {

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

int RunWindow(const AppOptions& options) {
  AppOptions headless = options;
  headless.headless = true;
  if (headless.script.empty()) headless.script = DemoScriptPath();
  if (HasDisplay()) {
    std::printf("heavyhaul: this build has no window yet; playing %s headless\n", headless.script.c_str());
  } else {
    std::printf("heavyhaul: no display found; playing %s headless\n", headless.script.c_str());
  }
  std::fflush(stdout);
  return RunHeadless(headless, std::cout);
}

}  // namespace hh::app
