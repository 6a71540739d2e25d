#pragma once
// Opens web addresses in the desktop's browser. Only http and https addresses are opened; any other
// scheme, or an address that is empty or malformed, is refused with an error naming the scheme and
// nothing is started. The opener program is started directly, never through a shell, with the address
// as its one and only argument, so nothing in an address can run as a command. Headless, an address is
// logged instead of opened.
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class Log;

// Why an address may not be opened; empty when it may.
std::string UrlRefusal(std::string_view address);

class UrlOpener {
 public:
  enum class Mode { Log, Desktop };

  explicit UrlOpener(Log& log) : log_(log) {}
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  Mode mode = Mode::Log;             // the window switches to Desktop
  std::string program = "xdg-open";  // the desktop's opener, looked up on PATH

  // True when the address was handed to the opener (or, headless, logged).
  bool Open(std::string_view address);
  // Collects opener processes that have ended, logging a failed one; with `wait`, waits for all.
  // Returns how many are still running.
  size_t Reap(bool wait);

 private:
  struct Child {
    int pid;
    std::string address;
  };

  bool Start(const std::string& address);

  Log& log_;
  std::vector<Child> children_;
};

}  // namespace hh
