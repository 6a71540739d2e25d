/*
 * Runs a loopback HTTP server that registers devices under random tokens, subscribes them to
 * topics and hands them messages through long polls. A send request only queues its topic with a
 * due time; a delivery thread later puts a message in the inbox of each subscribed device and
 * wakes the held polls. The request handlers and that thread share one State under one mutex, with
 * separate condition variables for inboxes and queued sends. Bind must succeed before Run, which
 * blocks until Stop is called; the destructor stops the server and joins the delivery thread.
 */
#include "notification_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace hh::tools {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kTopicPrefix = "/topics/";
constexpr size_t kMaxTopicName = 900;
constexpr size_t kMaxBody = 16 * 1024;

// Topic names as push services take them: letters, digits and -_.~% after "/topics/".
bool ValidTopic(std::string_view t) {
  // The bare prefix is refused, so a name has at least one character. The limit counts only the
  // part after the eight characters of the prefix, which makes 908 the longest topic.
  if (t.size() <= kTopicPrefix.size() || t.size() > kTopicPrefix.size() + kMaxTopicName ||
      t.substr(0, kTopicPrefix.size()) != kTopicPrefix)
    return false;
  return std::all_of(t.begin() + long(kTopicPrefix.size()), t.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~' || c == '%';
  });
}

// 256 bits from the kernel's generator, as hex.
std::string NewToken() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device entropy;
  std::string token;
  token.reserve(64);
  for (int word = 0; word < 8; ++word) {
    uint32_t v = entropy();
    // Takes the lowest four bits first, so 0x1A comes out as "a1000000". Eight words of eight
    // digits make 64 characters.
    for (int nibble = 0; nibble < 8; ++nibble, v >>= 4) token += kHex[v & 15];
  }
  return token;
}

// Gives an empty string when the header is missing or does not start with exactly "Bearer "; the
// handlers treat that as no token.
std::string BearerOf(const httplib::Request& req) {
  constexpr std::string_view kBearer = "Bearer ";
  const std::string h = req.get_header_value("Authorization");
  return std::string_view(h).substr(0, kBearer.size()) == kBearer ? h.substr(kBearer.size()) : std::string();
}

void Answer(httplib::Response& res, int status, std::string text) {
  res.status = status;
  res.set_content(std::move(text), "text/plain");
}

// One registered device, reached only under the mutex. Registering, subscribing and finishing a
// poll renew seen, which decides who is dropped when the table is full. The log names a device by
// its number, so tokens stay out of it.
struct Device {
  int number = 0;
  std::set<std::string> topics;
  std::deque<nlohmann::json> inbox;
  Clock::time_point seen;
};

}  // namespace

struct NotificationServer::State {
  NotificationServerOptions options;
  httplib::Server http;
  int port = -1;
  // Filled in by the socket option callback in Bind, and -1 until then.
  int listenSocket = -1;

  // Everything below is guarded by mutex; the log is written under it too, one line at a time.
  mutable std::mutex mutex;
  std::condition_variable inboxChanged;                   // held polls wait on it
  std::condition_variable sendsChanged;                   // the delivery thread waits on it
  std::unordered_map<std::string, Device> devices;        // by token
  // Sorted by due time, so the first entry is the next to deliver; entries with equal times keep
  // the order they were added in.
  std::multimap<Clock::time_point, std::string> pending;  // due time -> topic
  int nextDevice = 1;
  uint64_t nextMessage = 1;
  size_t accepted = 0;
  // Set by Stop and never cleared, so a stopped server cannot be run again.
  bool stopping = false;
  std::thread delivery;
  std::atomic<int> runState{0};  // 1 while Run is on its way into the listening loop, 2 once it left

  // Callers hold the mutex, so the log callback must not call deviceCount or sendsAccepted: they
  // would lock it a second time.
  void Log(const std::string& line) {
    if (options.log) options.log(line);
  }
  void Routes();
  void Register(const httplib::Request& req, httplib::Response& res);
  void Subscribe(const httplib::Request& req, httplib::Response& res);
  void Poll(const httplib::Request& req, httplib::Response& res);
  void Send(const httplib::Request& req, httplib::Response& res);
  void DeliverLoop();
  void Deliver(const std::string& topic);
  void ForgetOldestIfFull();
};

void NotificationServer::State::Routes() {
  http.Post("/push/register", [this](const httplib::Request& q, httplib::Response& r) { Register(q, r); });
  http.Post("/push/subscribe", [this](const httplib::Request& q, httplib::Response& r) { Subscribe(q, r); });
  http.Post("/push/poll", [this](const httplib::Request& q, httplib::Response& r) { Poll(q, r); });
  http.Post("/PushNotificationsTutorial/SendNotificationWithDelay.php",
            [this](const httplib::Request& q, httplib::Response& r) { Send(q, r); });
}

// The caller holds the mutex and is about to add a device. With maxDevices at 2 and two
// registered, the one seen longest ago goes before the third comes in. The empty check keeps
// min_element off an empty map when the limit is 0, so one device can still register.
void NotificationServer::State::ForgetOldestIfFull() {
  if (devices.size() < options.maxDevices || devices.empty()) return;
  auto oldest = std::min_element(devices.begin(), devices.end(),
                                 [](const auto& a, const auto& b) { return a.second.seen < b.second.seen; });
  Log("device " + std::to_string(oldest->second.number) + " forgotten: too many devices");
  devices.erase(oldest);
  // A poll held for the dropped device wakes, no longer finds its token and answers 401.
  inboxChanged.notify_all();
}

// A known old token is replaced: its subscriptions and waiting messages go with it.
void NotificationServer::State::Register(const httplib::Request& req, httplib::Response& res) {
  const std::string old = BearerOf(req);
  std::lock_guard lock(mutex);
  std::string replaced;
  // The old entry goes before the limit is checked, so a device that registers again at a full
  // table frees its own place and pushes nobody else out.
  if (auto it = old.empty() ? devices.end() : devices.find(old); it != devices.end()) {
    replaced = ", replacing device " + std::to_string(it->second.number);
    devices.erase(it);
    inboxChanged.notify_all();
  }
  ForgetOldestIfFull();
  std::string token = NewToken();
  while (devices.count(token)) token = NewToken();
  Device& d = devices[token];
  d.number = nextDevice++;
  d.seen = Clock::now();
  Log("device " + std::to_string(d.number) + " registered" + replaced);
  res.status = 200;
  res.set_content(token, "text/plain");
}

void NotificationServer::State::Subscribe(const httplib::Request& req, httplib::Response& res) {
  const std::string token = BearerOf(req);
  const std::string topic = req.get_param_value("topic");
  std::lock_guard lock(mutex);
  auto it = devices.find(token);
  // The token is checked before the topic, so an unknown device gets 401 even with a malformed
  // topic.
  if (token.empty() || it == devices.end()) return Answer(res, 401, "unknown device token");
  if (!ValidTopic(topic)) return Answer(res, 400, "topic must look like /topics/all");
  it->second.seen = Clock::now();
  // Subscribing twice is harmless: the set keeps one entry, and the repeat is answered with 200
  // too.
  const bool added = it->second.topics.insert(topic).second;
  Log("device " + std::to_string(it->second.number) +
      (added ? " subscribed to " : " already subscribed to ") + topic);
  Answer(res, 200, "subscribed to " + topic);
}

// Held until a message waits for the device, the wait is over, its token is replaced or the server stops.
void NotificationServer::State::Poll(const httplib::Request& req, httplib::Response& res) {
  const std::string token = BearerOf(req);
  int wait = options.maxWaitSeconds;
  if (req.has_param("wait")) {
    const std::string w = req.get_param_value("wait");
    // all_of is true for an empty string, hence the separate check. At most five digits keeps stoi
    // within range. With a maximum of 30, "120" becomes 30 and "1.5" becomes -1, which is refused
    // once the token has been checked.
    wait = std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; }) && !w.empty() &&
                   w.size() < 6
               ? std::min(std::stoi(w), options.maxWaitSeconds)
               : -1;
  }
  std::unique_lock lock(mutex);
  if (token.empty() || !devices.count(token)) return Answer(res, 401, "unknown device token");
  if (wait < 0) return Answer(res, 400, "wait must be whole seconds");
  // The mutex is released during the wait, so other requests and deliveries go on. A wake may be
  // meant for another device, so the condition looks at this device's own inbox each time, with a
  // fresh lookup because the entry may have been erased meanwhile. A wait of 0 returns at once
  // with whatever is there.
  inboxChanged.wait_until(lock, Clock::now() + std::chrono::seconds(wait), [&] {
    auto it = devices.find(token);
    return stopping || it == devices.end() || !it->second.inbox.empty();
  });
  auto it = devices.find(token);
  if (it == devices.end()) return Answer(res, 401, "unknown device token");
  // Starts as an array so that a poll that ran out or was ended by Stop answers "[]" and not
  // "null".
  nlohmann::json messages = nlohmann::json::array();
  for (nlohmann::json& m : it->second.inbox) messages.push_back(std::move(m));
  // Emptied under the same lock that read it, so no two polls return the same message.
  it->second.inbox.clear();
  it->second.seen = Clock::now();
  res.status = 200;
  res.set_content(messages.dump(), "application/json");
}

void NotificationServer::State::Send(const httplib::Request& req, httplib::Response& res) {
  const std::string recipient = req.get_param_value("recipient");
  if (!ValidTopic(recipient)) return Answer(res, 400, "recipient must be a topic, like /topics/all");
  std::lock_guard lock(mutex);
  // Counts only sends that are not yet delivered; each delivery frees a place.
  if (pending.size() >= options.maxPending) return Answer(res, 503, "too many notifications waiting");
  // The delay may be a fraction of a second, so it is converted from double to the clock's own
  // ticks.
  pending.emplace(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(options.delaySeconds)),
                  recipient);
  ++accepted;
  // Only the delivery thread waits on this. With an empty queue it waits without a time limit, so
  // it would sleep on without the call.
  sendsChanged.notify_one();
  char delay[32];
  std::snprintf(delay, sizeof delay, "%g", options.delaySeconds);
  Log("notification to " + recipient + " accepted, sent in " + delay + " s");
  Answer(res, 200, "Notification to " + recipient + " will be sent in " + delay + " s.");
}

// Runs with the mutex held by DeliverLoop. Subscriptions are looked up now, not when the send was
// accepted, so a device that subscribes during the delay still gets the message.
void NotificationServer::State::Deliver(const std::string& topic) {
  const std::string id = "m-" + std::to_string(nextMessage++);
  nlohmann::json message = {
      {"from", topic},
      {"id", id},
      {"data", {{"title", "HeavyHaul"}, {"body", "Your delayed notification has arrived."}}}};
  int reached = 0;
  for (auto& [token, device] : devices) {
    if (!device.topics.count(topic)) continue;
    // A full inbox loses its oldest message to make room for the new one.
    if (device.inbox.size() >= options.maxInbox) device.inbox.pop_front();
    device.inbox.push_back(message);
    ++reached;
  }
  Log("message " + id + " sent to " + topic + ": " + std::to_string(reached) + " device(s)");
  inboxChanged.notify_all();
}

// Each wait releases the mutex, and after each wake the loop starts again from the top, because an
// earlier send may have been queued, the wake may be spurious or the server may be stopping. Sends
// still pending at a stop are dropped.
void NotificationServer::State::DeliverLoop() {
  std::unique_lock lock(mutex);
  while (!stopping) {
    if (pending.empty()) {
      sendsChanged.wait(lock);
      continue;
    }
    const Clock::time_point due = pending.begin()->first;
    if (Clock::now() < due) {
      sendsChanged.wait_until(lock, due);
      continue;
    }
    // Copied out first, because the erase destroys the entry.
    const std::string topic = pending.begin()->second;
    pending.erase(pending.begin());
    Deliver(topic);
  }
}

NotificationServer::NotificationServer(NotificationServerOptions options)
    : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
}

NotificationServer::~NotificationServer() {
  // Must come before the join, since the delivery thread leaves its loop only once stopping is
  // set. The thread is not joinable if Bind failed or was never called.
  Stop();
  if (state_->delivery.joinable()) state_->delivery.join();
}

bool NotificationServer::Bind(std::string& error) {
  State& s = *state_;
  // A held poll occupies a worker for its whole wait, so this number limits how many devices can
  // poll at once while other requests still get through.
  const size_t threads = std::max<size_t>(4, s.options.threads);
  // The library owns the queue it is handed.
  s.http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  s.http.set_payload_max_length(kMaxBody);
  s.http.set_read_timeout(5, 0);
  s.http.set_write_timeout(5, 0);
  s.http.set_keep_alive_max_count(1000);
  // An idle kept-alive connection holds a worker until it times out, and Stop waits for the workers.
  s.http.set_keep_alive_timeout(1);
  s.http.set_tcp_nodelay(true);
  // The library listens with a backlog of 5: fifty devices connecting at once overflow it and lose
  // requests. Keep the listening socket to widen the backlog once bound.
  s.http.set_socket_options([&s](int sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Only remembered for the listen call below; the library still owns the socket.
    s.listenSocket = sock;
  });
  s.Routes();
  const char* host = "127.0.0.1";
  if (s.options.port == 0) {
    s.port = s.http.bind_to_any_port(host);
  } else {
    s.port = s.http.bind_to_port(host, s.options.port) ? s.options.port : -1;
  }
  // Covers both ways of binding, as a failure leaves -1 here.
  if (s.port <= 0) {
    error = "cannot listen on " + std::string(host) + ":" + std::to_string(s.options.port) + " (in use?)";
    return false;
  }
  // On Linux, a second listen on a listening socket only changes its backlog.
  if (s.listenSocket >= 0 && ::listen(s.listenSocket, SOMAXCONN) != 0) {
    error = "cannot widen the listening queue";
    return false;
  }
  // Started last, so a Bind that fails leaves no thread running.
  s.delivery = std::thread([&s] { s.DeliverLoop(); });
  return true;
}

int NotificationServer::port() const {
  return state_->port;
}

void NotificationServer::Run() {
  State& s = *state_;
  // Set before stopping is read, while Stop sets stopping before it reads runState. Whichever
  // comes first, either Run sees the stop and skips the loop, or Stop sees 1 and waits for the
  // loop to start.
  s.runState = 1;
  bool stopping = false;
  {
    std::lock_guard lock(s.mutex);
    stopping = s.stopping;
  }
  if (!stopping) s.http.listen_after_bind();
  // Also releases a Stop that is waiting when the loop was skipped or ended before it was seen
  // running.
  s.runState = 2;
}

// A Stop that comes while Run is still on its way into the loop waits until the loop can be stopped.
void NotificationServer::Stop() {
  State& s = *state_;
  {
    std::lock_guard lock(s.mutex);
    // Changed under the mutex so that a thread between testing its condition and going to sleep
    // cannot miss the wake.
    s.stopping = true;
    s.inboxChanged.notify_all();
    s.sendsChanged.notify_all();
  }
  while (s.runState == 1 && !s.http.is_running()) std::this_thread::yield();
  s.http.stop();
}

size_t NotificationServer::deviceCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->devices.size();
}

size_t NotificationServer::sendsAccepted() const {
  std::lock_guard lock(state_->mutex);
  return state_->accepted;
}

}  // namespace hh::tools
