#pragma once
// A stand-in desktop opener for tests: a program named xdg-open in a scratch folder put first on PATH.
// It writes one line per run: its argument count, then each argument after a tab. The folder and PATH
// are put back when the recorder goes.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hh::test {

class RecordingOpener {
 public:
  struct Call {
    int argc = 0;
    std::vector<std::string> args;
  };

  RecordingOpener() {
    namespace fs = std::filesystem;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ =
        fs::temp_directory_path() / ("hh-opener-" + std::to_string(::getpid()) + "-" + std::to_string(stamp));
    fs::create_directories(dir_);
    const fs::path program = dir_ / "xdg-open";
    std::ofstream(program) << "#!/bin/sh\n"
                              "line=\"$#\"\n"
                              "for a in \"$@\"; do line=\"$line\t$a\"; done\n"
                              "printf '%s\\n' \"$line\" >> \""
                           << (dir_ / "calls").string() << "\"\n";
    fs::permissions(program, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
  }
  ~RecordingOpener() {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  // Every run so far, in the order they wrote (wait for the opener's children first).
  std::vector<Call> Calls() const {
    std::vector<Call> calls;
    std::ifstream in(dir_ / "calls");
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string field;
      Call c;
      std::getline(fields, field, '\t');
      c.argc = std::atoi(field.c_str());
      while (std::getline(fields, field, '\t')) c.args.push_back(field);
      calls.push_back(std::move(c));
    }
    return calls;
  }
  // The one address each run was given, in order; a run given another count of arguments shows as "?".
  std::vector<std::string> Addresses() const {
    std::vector<std::string> out;
    for (const Call& c : Calls()) out.push_back(c.argc == 1 && c.args.size() == 1 ? c.args[0] : "?");
    return out;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::string oldPath_;
};

}  // namespace hh::test
