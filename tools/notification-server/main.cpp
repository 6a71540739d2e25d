// notification-server [--port N] [--delay SECONDS] [--stop-with-parent]: the stand-in notification
// server on 127.0.0.1.
// Prints "notification-server: listening on http://127.0.0.1:PORT" once it accepts connections (with
// --port 0 the port is a free one), then one line per event; SIGINT or SIGTERM stops it.
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "notification_server.h"

namespace {

void Say(const std::string& line) {
  std::printf("notification-server: %s\n", line.c_str());
  std::fflush(stdout);
}

bool Number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end && *end == '\0' && end != text;
}

int Usage(int status) {
  std::fprintf(status ? stderr : stdout,
               "usage: notification-server [--port N] [--delay SECONDS] [--stop-with-parent]\n"
               "  --port N            port on 127.0.0.1 (default 18089; 0 picks a free one)\n"
               "  --delay SECONDS     wait between a send request and the delivery (default 5)\n"
               "  --stop-with-parent  stop when the program that started it ends, however it ends\n");
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  hh::tools::NotificationServerOptions options;
  bool withParent = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    double v = 0;
    if (a == "--help" || a == "-h") return Usage(0);
    if (a == "--stop-with-parent") {
      withParent = true;
      continue;
    }
    if ((a == "--port" || a == "--delay") && i + 1 < argc && Number(argv[i + 1], v)) {
      ++i;
      if (a == "--port") {
        if (v < 0 || v > 65535 || v != int(v)) return Usage(2);
        options.port = int(v);
      } else {
        if (v < 0 || v > 3600) return Usage(2);
        options.delaySeconds = v;
      }
      continue;
    }
    std::fprintf(stderr, "notification-server: bad argument '%s'\n", a.c_str());
    return Usage(2);
  }
  // Signals are taken by one watcher thread, so the server's threads never see them.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  // A test that crashes or a script that is killed leaves no server behind. A parent that ends
  // while the request takes hold is seen by its changed id.
  const pid_t parent = getppid();
  if (withParent && (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)) {
    Say("the program that started this server has already ended");
    return 1;
  }

  options.log = Say;
  hh::tools::NotificationServer server(options);
  std::string error;
  if (!server.Bind(error)) {
    Say(error);
    return 1;
  }
  std::thread watcher([&] {
    int sig = 0;
    sigwait(&stops, &sig);
    Say(std::string(sig == SIGINT ? "SIGINT" : "SIGTERM") + " received, stopping");
    server.Stop();
  });
  Say("listening on http://127.0.0.1:" + std::to_string(server.port()));
  server.Run();
  // The watcher waits for a signal; one sent to ourselves lets it go when the loop ended otherwise.
  pthread_kill(watcher.native_handle(), SIGTERM);
  watcher.join();
  return 0;
}
