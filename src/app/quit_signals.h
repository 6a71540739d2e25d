#pragma once
// SIGTERM and SIGINT as quit requests. They are blocked for the process while this object lives and
// picked up by polling once a frame, so no handler and no global flag are needed; threads started later
// inherit the mask and never take them.
#include <signal.h>

namespace hh::app {

class QuitSignals {
 public:
  QuitSignals();
  // Restores the mask the process had before.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The quit signal that arrived since the last poll, or 0. Never waits.
  int Poll();

  static const char* Name(int signal);

 private:
  sigset_t quit_;
  sigset_t previous_;
};

}  // namespace hh::app
