#include "app/quit_signals.h"

#include <cerrno>
#include <ctime>

namespace hh::app {

QuitSignals::QuitSignals() {
  sigemptyset(&quit_);
  sigaddset(&quit_, SIGTERM);
  sigaddset(&quit_, SIGINT);
  sigprocmask(SIG_BLOCK, &quit_, &previous_);
}

QuitSignals::~QuitSignals() {
  // Signals taken during shutdown are answered already: drop them rather than let them kill the process
  // on unblocking.
  while (Poll() != 0) {
  }
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

int QuitSignals::Poll() {
  const timespec now{0, 0};
  while (true) {
    int s = sigtimedwait(&quit_, nullptr, &now);
    if (s > 0) return s;
    if (errno != EINTR) return 0;
  }
}

const char* QuitSignals::Name(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    default:
      return "signal";
  }
}

}  // namespace hh::app
