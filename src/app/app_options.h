#pragma once
// The command line: heavyhaul [--headless] [--prefs PATH] [--seed N] [--scene N] [--dt SECONDS]
// [--run SCRIPT | --autopilot] [--ads-region eea|other] [--push-server URL].
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hh::app {

struct AppOptions {
  bool headless = false;
  std::string prefsPath;                  // the saved-state file, a plain path; empty keeps it in memory
  bool prefsChosen = false;               // named with --prefs: a file there that is not ours is refused
  std::optional<uint64_t> seed;           // unset: the runner picks (headless runs use 1, so scripts repeat)
  int scene = 0;                          // build index played first
  double dt = 1.0 / 60.0;                 // headless frame time, seconds
  std::string script;                     // scenario to play; empty: none
  std::optional<bool> adsInEea;           // where the ad stand-in puts this device; unset: its own default
  std::optional<std::string> pushServer;  // the notification server; unset: the build's; empty: none
  bool autopilot = false;                 // the autopilot plays the selected mission from the menu and back
};

struct ParsedOptions {
  AppOptions options;
  bool help = false;
  std::string error;  // empty when the line parsed
};

// args excludes the program name. defaultPrefs fills prefsPath when --prefs is not given.
ParsedOptions ParseOptions(std::span<const std::string_view> args, std::string defaultPrefs);

std::string_view Usage();

}  // namespace hh::app
