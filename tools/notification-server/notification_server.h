#pragma once
// The stand-in notification server: devices register for a token, subscribe to topics and hold a long
// poll open; a form POST to SendNotificationWithDelay.php with "recipient" = a topic sends one message
// to every device subscribed to it once the delay has passed. It listens on the loopback address only.
//
//   POST /push/register     -> 200, the new token as text. With "Authorization: Bearer OLD" the old
//                              token is replaced (its subscriptions go with it).
//   POST /push/subscribe    Authorization: Bearer TOKEN, form topic=/topics/NAME -> 200
//   POST /push/poll         Authorization: Bearer TOKEN, form wait=SECONDS -> 200, a JSON array of
//                           {"from", "id", "data"} once a message is waiting or the wait is over
//   POST /PushNotificationsTutorial/SendNotificationWithDelay.php   form recipient=/topics/NAME -> 200
//
// An unknown token is answered 401, a malformed request 400. Tokens never reach the log: devices are
// named by number there.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace hh::tools {

struct NotificationServerOptions {
  int port = 18089;                             // 0: any free port
  double delaySeconds = 5;                      // between the send request and the delivery
  int maxWaitSeconds = 25;                      // longest a poll is held open
  size_t threads = 64;                          // requests served at once (each held poll takes one)
  size_t maxDevices = 4096;                     // beyond it the device heard from longest ago is forgotten
  size_t maxInbox = 64;                         // undelivered messages kept per device; the oldest go first
  size_t maxPending = 10000;                    // sends waiting for their delay
  std::function<void(const std::string&)> log;  // one line per call; none: silent
};

class NotificationServer {
 public:
  explicit NotificationServer(NotificationServerOptions options);
  ~NotificationServer();
  NotificationServer(const NotificationServer&) = delete;
  NotificationServer& operator=(const NotificationServer&) = delete;

  // Binds 127.0.0.1 on the port; false with the reason.
  bool Bind(std::string& error);
  int port() const;
  // Serves until Stop (from another thread or a signal watcher).
  void Run();
  void Stop();

  size_t deviceCount() const;
  size_t sendsAccepted() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hh::tools
