/*
 * Turns the program's arguments into an AppOptions in one pass from left to right, and holds the
 * usage text. ParseOptions sets the bare flags itself; for a name that TakesValue knows it takes
 * the next argument, whatever that looks like, and ApplyValue checks and stores it. The first bad
 * argument ends the pass with a message in error, but the options set before it stay in the
 * result, so error has to be read first. Rules that join several options are checked after the
 * pass and so do not depend on their order.
 */
#include "app/app_options.h"

#include <charconv>
#include <cmath>

#include "platform/core/value_text.h"
#include "services/service_settings.h"

namespace hh::app {

namespace {

// from_chars reads no sign or leading space into an unsigned number, so "-1" and "+1" fail. The
// end check refuses "12x", and a number past 64 bits comes back as an error.
bool ParseSeed(std::string_view s, uint64_t& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// Applies one option that takes a value; returns why the value is refused.
std::string ApplyValue(std::string_view name, std::string_view value, AppOptions& o) {
  if (name == "--prefs") {
    if (value.empty()) return "--prefs needs a file";
    // Always a plain path: the store's own name for a memory-only store is a file name here.
    o.prefsPath = value == ":memory:" ? "./:memory:" : std::string(value);
    o.prefsChosen = true;
  } else if (name == "--seed") {
    uint64_t seed = 0;
    if (!ParseSeed(value, seed)) return "--seed needs a whole number >= 0, got '" + std::string(value) + "'";
    o.seed = seed;
  } else if (name == "--scene") {
    auto n = text::ToInt(value);
    if (!n || *n < 0) return "--scene needs a build index >= 0, got '" + std::string(value) + "'";
    o.scene = *n;
  } else if (name == "--dt") {
    auto dt = text::ToFloat(value);
    // NaN compares false with both bounds and would slip through the range tests alone, hence
    // isfinite. 1 is accepted, 0 and 1.5 are not.
    if (!dt || !std::isfinite(*dt) || *dt <= 0 || *dt > 1)
      return "--dt needs seconds in (0, 1], got '" + std::string(value) + "'";
    o.dt = *dt;
  } else if (name == "--push-server") {
    // An empty value passes and is stored as a set but empty option, which differs from leaving
    // the option out.
    if (!value.empty() && value.substr(0, 7) != "http://" && value.substr(0, 8) != "https://")
      return "--push-server needs an http or https address, got '" + std::string(value) + "'";
    o.pushServer = std::string(value);
  } else if (name == "--ads-region") {
    if (value != "eea" && value != "other")
      return "--ads-region needs eea or other, got '" + std::string(value) + "'";
    o.adsInEea = value == "eea";
  } else {
    // Reached for --run only because TakesValue lets no other name through; a name added there
    // needs its own branch above.
    if (value.empty()) return "--run needs a script file";
    o.script = value;
  }
  return {};
}

bool TakesValue(std::string_view name) {
  return name == "--prefs" || name == "--seed" || name == "--scene" || name == "--dt" || name == "--run" ||
         name == "--ads-region" || name == "--push-server";
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> args, std::string defaultPrefs) {
  ParsedOptions p;
  p.options.prefsPath = std::move(defaultPrefs);
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    // The pass goes on after --help, so a bad argument behind it still sets error.
    if (a == "--help" || a == "-h") {
      p.help = true;
    } else if (a == "--headless") {
      p.options.headless = true;
    } else if (a == "--autopilot") {
      p.options.autopilot = true;
    } else if (TakesValue(a)) {
      if (i + 1 >= args.size()) {
        p.error = std::string(a) + " needs a value";
        return p;
      }
      p.error = ApplyValue(a, args[++i], p.options);
      if (!p.error.empty()) return p;
    } else {
      p.error = "unknown option '" + std::string(a) + "'";
      return p;
    }
  }
  // ApplyValue refuses an empty --run, so an empty script here means that none was given.
  if (p.options.autopilot && !p.options.script.empty()) {
    p.error = "--autopilot plays on its own; leave out --run";
  } else if (p.options.headless && p.options.script.empty() && !p.options.autopilot && !p.help) {
    p.error = "--headless needs --run SCRIPT or --autopilot";
  }
  return p;
}

std::string_view Usage() {
  // Built once on the first call; being static, it outlives the view that is returned.
  static const std::string text =
      "usage: heavyhaul [--headless] [--prefs PATH] [--seed N] [--scene N] [--dt SECONDS]\n"
      "                 [--run SCRIPT | --autopilot] [--ads-region eea|other] [--push-server URL]\n"
      "  --headless      play SCRIPT (or the autopilot) without a window and exit (0: done, 2: a command\n"
      "                  failed)\n"
      "  --prefs PATH    saved-state file (default: $XDG_DATA_HOME/heavyhaul/prefs.sqlite3)\n"
      "  --seed N        random seed\n"
      "  --scene N       build index to start in (default 0)\n"
      "  --dt SECONDS    headless frame time (default 1/60)\n"
      "  --run SCRIPT    scenario script to play\n"
      "  --autopilot     the autopilot plays the selected mission from the menu through the result\n"
      "                  screen back to the menu (exit 0: finished, 1: not finished)\n"
      "  --ads-region R  where the ad stand-in puts this device for consent: eea or other (default "
      "other)\n"
      "  --push-server URL  the notification server (default " +
      std::string(services::settings::kNotificationServer) + " in the window, none headless; empty: none)\n";
  return text;
}

}  // namespace hh::app
