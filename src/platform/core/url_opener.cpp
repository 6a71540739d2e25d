/*
 * Checks a web address and hands it to an outside program, one child process per address. Open()
 * first collects children that have ended, then refuses an address that UrlRefusal() gives a
 * reason against; in log mode it only logs the address. Otherwise Start() spawns the program
 * without waiting, so a failure of the program itself is reported by a later Reap().
 */
#include "platform/core/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"

extern char** environ;

namespace hh {

namespace {

bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeChar(char c) {
  return IsAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// The scheme as written before the first ':', or empty when the address does not start with one.
std::string_view SchemeOf(std::string_view address) {
  const size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0 || !IsAlpha(address[0])) return {};
  // In "a/b:c" the slash before the colon rules out a scheme.
  for (size_t i = 1; i < colon; ++i)
    if (!IsSchemeChar(address[i])) return {};
  return address.substr(0, colon);
}

// A space is kept (it stays inside the one argument); a line break or other control character is not.
bool HasControl(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

}  // namespace

std::string UrlRefusal(std::string_view address) {
  const std::string quoted = "'" + std::string(address) + "'";
  if (address.empty()) return "cannot open an empty address";
  const std::string_view scheme = SchemeOf(address);
  if (scheme.empty()) return "cannot open " + quoted + ": it has no scheme (only http and https are opened)";
  const std::string named = "scheme '" + std::string(scheme) + "'";
  const std::string lower = Lower(scheme);
  // The lower-case copy lets "HTTP" pass, while messages keep the spelling as written.
  if (lower != "http" && lower != "https")
    return "cannot open " + quoted + ": " + named + " is not http or https";
  const std::string_view rest = address.substr(scheme.size() + 1);
  // Starting at 2 skips the "//" itself: in "//host/a" the end is found at 6, leaving 4 characters
  // of host.
  const size_t hostEnd = rest.find_first_of("/?#", 2);
  // The "//" test must come first, because substr(2) throws when fewer than two characters remain.
  if (rest.substr(0, 2) != "//" || rest.substr(2, hostEnd - 2).empty())
    return "cannot open " + quoted + ": " + named + " needs '//' and a host";
  if (HasControl(address))
    return "cannot open " + quoted + ": " + named + " address holds a control character";
  return {};
}

UrlOpener::~UrlOpener() {
  // Does not wait, so a program still running is left to run.
  Reap(false);
}

bool UrlOpener::Open(std::string_view address) {
  Reap(false);
  if (std::string why = UrlRefusal(address); !why.empty()) {
    log_.Error(why);
    return false;
  }
  const std::string url(address);
  if (mode == Mode::Log) {
    log_.Info("open " + url);
    return true;
  }
  return Start(url);
}

// The opener's own descriptors are closed in the child: a browser started by it must not inherit the
// game's saved-state file or sockets.
bool UrlOpener::Start(const std::string& address) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 0 to 2, the standard streams, stay open.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // argv needs writable strings, hence the copies. No shell is involved, so the address arrives as
  // one argument.
  std::string programArg = program;
  std::string addressArg = address;
  char* argv[] = {programArg.data(), addressArg.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (failed != 0) {
    log_.Error("cannot open '" + address + "': " + program + ": " + std::strerror(failed));
    return false;
  }
  children_.push_back({int(pid), address});
  return true;
}

size_t UrlOpener::Reap(bool wait) {
  size_t kept = 0;
  for (Child& c : children_) {
    int status = 0;
    pid_t done = 0;
    do {
      done = waitpid(pid_t(c.pid), &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    // Zero comes only from WNOHANG and means still running, so the child stays listed for the next
    // call.
    if (done == 0) {
      children_[kept++] = std::move(c);
      continue;
    }
    if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      // A program ended by a signal is reported as 128 plus its number, as shells do: signal 15
      // gives 143.
      const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      log_.Error("cannot open '" + c.address + "': " + program + " ended with status " +
                 std::to_string(code));
    }
  }
  children_.resize(kept);
  return kept;
}

}  // namespace hh
