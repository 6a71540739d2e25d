#pragma once
// The push-messaging client: it registers this device with the notification server for a token,
// subscribes it to topics and holds a long poll open for messages, all on its own threads. The two
// events, a token received and a message received, are raised on the frame loop after the per-frame
// calls. A handler added once a token is known gets that token in the next frame. A received message
// also shows as a toast over the game for a few seconds.
//
// The token is this device's secret with the server: it is never written to the log.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/push/notification_toast.h"
#include "platform/push/push_types.h"

namespace hh {
class World;
}

namespace hh::net {
class HttpConnection;
}

namespace hh::push {

struct MessagingSettings {
  std::string server;          // "http://127.0.0.1:18089"; empty: the client stays off
  int pollSeconds = 20;        // how long the server may hold a poll
  float retrySeconds = 1;      // first wait after a failure, doubled each time...
  float maxRetrySeconds = 15;  // ...up to this
  float toastSeconds = 5;      // a message's toast stays this long; 0: no toast
};

class Messaging : public WorldSystem {
 public:
  using TokenHandler = std::function<void(Messaging& sender, const TokenReceivedEventArgs&)>;
  using MessageHandler = std::function<void(Messaging& sender, const MessageReceivedEventArgs&)>;

  explicit Messaging(World& world);
  ~Messaging() override;
  Messaging(const Messaging&) = delete;
  Messaging& operator=(const Messaging&) = delete;

  // The world's client, added on first use (outside a system hook, as every system is).
  static Messaging& Of(World& world);

  MessagingSettings settings;  // read when the client starts: the first handler added

  // Handlers are named by the number returned; removing one during an event is safe.
  int AddTokenReceived(TokenHandler handler);
  void RemoveTokenReceived(int id);
  int AddMessageReceived(MessageHandler handler);
  void RemoveMessageReceived(int id);

  // Subscribes this device to a topic ("/topics/all"). Not awaited; errors are not reported to the
  // game. Asked before a token exists, it is sent once one does.
  void SubscribeAsync(std::string topic);
  // Replaces the token with a fresh one, as a push service does from time to time; the server forgets
  // the old token and its subscriptions, and the token event is raised again.
  void RequestNewToken();

  bool running() const { return !threads_.empty(); }
  // True once the server has given this run a token (the token itself stays inside).
  bool hasToken() const;
  const NotificationToast& toast() const { return toast_; }

  void OnAfterUpdate(World& world) override;
  void OnSceneUnloading(World& world) override;
  void OnSceneLoaded(World& world) override;

 private:
  struct Event {
    enum class Kind { Token, Message, Unreachable, Reachable, Refused } kind;
    std::string text;  // the token, the error, or the refusal
    FirebaseMessage message;
  };
  struct Command {
    enum class Kind { Register, Subscribe } kind;
    std::string topic;
  };

  void Start();
  void ControlLoop();
  void PollLoop();
  bool Register(std::string& fault);
  bool SendSubscription(const std::string& topic, std::string& fault);
  void Post(Event e);
  void Failed(const std::string& fault);
  void Recovered();
  // Waits up to the back-off, or until stopped; false once stopping.
  bool Backoff(std::unique_lock<std::mutex>& lock, float& delay);
  void Raise(const Event& e);

  World& world_;
  // Worker state, guarded by mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::string token_;
  uint64_t tokenGeneration_ = 0;
  std::deque<Command> commands_;
  std::set<std::string> waitingTopics_;  // asked for before a token existed
  bool unreachable_ = false;
  bool registering_ = false;  // a registration is on its way or queued
  bool stopping_ = false;
  std::unique_ptr<net::HttpConnection> control_;
  std::unique_ptr<net::HttpConnection> poll_;
  std::vector<std::thread> threads_;
  std::atomic<int> working_{0};  // threads not yet ended
  std::vector<Event> posted_;    // for the frame loop
  std::atomic<bool> anyPosted_{false};

  // Frame-loop state.
  std::vector<Event> raising_;
  std::vector<std::pair<int, TokenHandler>> tokenHandlers_;
  std::vector<std::pair<int, MessageHandler>> messageHandlers_;
  std::vector<int> replayTo_;  // handlers added after the token came
  std::string knownToken_;     // the frame loop's copy, for late handlers
  int nextHandler_ = 1;
  NotificationToast toast_;
};

}  // namespace hh::push
