// Entry point: the window by default, the scenario player with --headless.
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/app_options.h"
#include "app/headless_runner.h"
#include "app/window_entry.h"
#include "platform/core/prefs_store.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  hh::app::ParsedOptions parsed = hh::app::ParseOptions(args, hh::PrefsStore::DefaultPath());
  // Help comes before the error check: when both are set, the usage goes to standard output and
  // the status is 0.
  if (parsed.help) {
    std::cout << hh::app::Usage();
    return 0;
  }
  // A bad command line ends with 2, and its usage goes to standard error, apart from the script's
  // output.
  if (!parsed.error.empty()) {
    std::cerr << "heavyhaul: " << parsed.error << '\n' << hh::app::Usage();
    return 2;
  }
  if (parsed.options.headless) return hh::app::RunHeadless(parsed.options, std::cout);
  return hh::app::RunWindow(parsed.options);
}
