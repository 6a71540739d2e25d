/*
 * Runs the push client on two threads and hands their results to the frame loop. The control
 * thread works through a queue of registrations and subscriptions; the poll thread asks for
 * messages while a token is known. Both share the token, the queue and the posted events under
 * mutex_, and release it during requests. OnAfterUpdate swaps the posted events out and raises
 * them with the lock free, so handlers run on the frame loop and may call back into the client.
 */
#include "platform/push/messaging.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/world.h"
#include "platform/net/http_connection.h"

namespace hh::push {

namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";
constexpr int kControlReadSeconds = 10;

net::Headers Bearer(const std::string& token) {
  if (token.empty()) return {};
  return {{"Authorization", "Bearer " + token}};
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// The token is 16 to 256 characters of letters, digits, '-' and '_'; anything else is no token.
bool LooksLikeToken(const std::string& s) {
  return s.size() >= 16 && s.size() <= 256 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
         });
}

std::string Answered(const net::HttpResponse& r) {
  return "the server answered " + net::StatusLine(r.status);
}

}  // namespace

Messaging::Messaging(World& world) : world_(world) {
  posted_.reserve(8);
  raising_.reserve(8);
}

// A cut that lands just before a request starts does not stop it: cut again until both threads ended.
Messaging::~Messaging() {
  {
    // Set under the lock so that a worker between its test of stopping_ and its wait cannot miss
    // the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // If the client never started, working_ is 0 and the null connections are not touched.
  while (working_.load() > 0) {
    control_->Stop();
    poll_->Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (std::thread& t : threads_) t.join();
}

Messaging& Messaging::Of(World& world) {
  if (Messaging* existing = world.GetSystem<Messaging>()) return *existing;
  return world.AddSystem<Messaging>(world);
}

bool Messaging::hasToken() const {
  std::lock_guard lock(mutex_);
  return !token_.empty();
}

int Messaging::AddTokenReceived(TokenHandler handler) {
  const int id = nextHandler_++;
  tokenHandlers_.emplace_back(id, std::move(handler));
  // The known token is not handed over here: the id is queued, and the next OnAfterUpdate calls
  // the handler, after the caller has its id.
  if (!knownToken_.empty()) replayTo_.push_back(id);
  Start();
  return id;
}

void Messaging::RemoveTokenReceived(int id) {
  std::erase_if(tokenHandlers_, [id](const auto& h) { return h.first == id; });
  std::erase(replayTo_, id);
}

int Messaging::AddMessageReceived(MessageHandler handler) {
  const int id = nextHandler_++;
  messageHandlers_.emplace_back(id, std::move(handler));
  Start();
  return id;
}

void Messaging::RemoveMessageReceived(int id) {
  std::erase_if(messageHandlers_, [id](const auto& h) { return h.first == id; });
}

void Messaging::SubscribeAsync(std::string topic) {
  {
    // Testing the token and parking the topic happen under one lock. Register stores a token and
    // empties waitingTopics_ under the same lock, so a topic cannot slip in between and be left
    // behind.
    std::lock_guard lock(mutex_);
    if (token_.empty()) {
      waitingTopics_.insert(std::move(topic));
      return;
    }
    commands_.push_back({Command::Kind::Subscribe, std::move(topic)});
  }
  wake_.notify_all();
}

void Messaging::RequestNewToken() {
  {
    std::lock_guard lock(mutex_);
    commands_.push_back({Command::Kind::Register, {}});
    // Keeps a 401 on either thread from queueing a second registration while this one is pending.
    registering_ = true;
  }
  wake_.notify_all();
}

// Off until someone listens, and off for good without a usable server address.
void Messaging::Start() {
  if (running() || settings.server.empty()) return;
  std::string server, path, why;
  if (!net::SplitUrl(settings.server, server, path, why)) {
    world_.log.Error("push: the notification server address is not usable: " + why);
    // With the address cleared, later calls return at the first test, so the error is logged once
    // and not for each handler added.
    settings.server.clear();
    return;
  }
  control_ = std::make_unique<net::HttpConnection>(server);
  poll_ = std::make_unique<net::HttpConnection>(server);
  {
    std::lock_guard lock(mutex_);
    commands_.push_front({Command::Kind::Register, {}});
    registering_ = true;
  }
  // Set before the threads exist, since each one counts itself out when its loop ends.
  working_ = 2;
  threads_.emplace_back([this] {
    ControlLoop();
    working_.fetch_sub(1);
  });
  threads_.emplace_back([this] {
    PollLoop();
    working_.fetch_sub(1);
  });
}

// ---------------------------------------------------------------- worker threads

void Messaging::Post(Event e) {
  // The caller holds mutex_. The flag lets the frame loop skip the lock on frames with nothing
  // posted.
  posted_.push_back(std::move(e));
  anyPosted_.store(true, std::memory_order_release);
}

void Messaging::Failed(const std::string& fault) {
  // The flag is shared by both threads: repeated failures post one event until Recovered clears
  // it, whichever thread got the answer. The caller holds mutex_.
  if (unreachable_) return;
  unreachable_ = true;
  Post({Event::Kind::Unreachable, fault, {}});
}

void Messaging::Recovered() {
  if (!unreachable_) return;
  unreachable_ = false;
  Post({Event::Kind::Reachable, {}, {}});
}

bool Messaging::Backoff(std::unique_lock<std::mutex>& lock, float& delay) {
  const auto wait = std::chrono::milliseconds(int(delay * 1000));
  // The lock is released while waiting. Only stopping ends the wait early; a notify for a new
  // command or token does not. With the default settings the waits are 1, 2, 4, 8 and then 15
  // seconds.
  wake_.wait_for(lock, wait, [this] { return stopping_; });
  delay = std::min(delay * 2, settings.maxRetrySeconds);
  return !stopping_;
}

// Registrations and subscriptions, one at a time, each retried until the server takes or refuses it.
void Messaging::ControlLoop() {
  std::unique_lock lock(mutex_);
  float delay = settings.retrySeconds;
  while (!stopping_) {
    if (commands_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // The command stays at the front while its request runs unlocked. Others add only at the back
    // once the threads run, so the pop below removes this same command, and a failed one is tried
    // again before those behind it.
    const Command c = commands_.front();
    if (c.kind == Command::Kind::Register) registering_ = true;
    lock.unlock();
    std::string fault;
    const bool done = c.kind == Command::Kind::Register ? Register(fault) : SendSubscription(c.topic, fault);
    lock.lock();
    if (done) {
      if (!commands_.empty()) commands_.pop_front();
      // Recomputed, not just cleared, because RequestNewToken may have queued another registration
      // during the request.
      registering_ = std::any_of(commands_.begin(), commands_.end(),
                                 [](const Command& q) { return q.kind == Command::Kind::Register; });
      delay = settings.retrySeconds;
      continue;
    }
    Failed(fault);
    if (!Backoff(lock, delay)) return;
  }
}

// The old token goes with the request, so the server forgets it and its subscriptions.
bool Messaging::Register(std::string& fault) {
  std::string old;
  {
    std::lock_guard lock(mutex_);
    old = token_;
  }
  // Sent without the lock, so the frame loop and the poll thread are not held up by a slow server.
  const net::HttpResponse r =
      control_->Post("/push/register", "", kFormType, Bearer(old), kControlReadSeconds);
  if (!r.transportError.empty()) {
    fault = r.transportError;
    return false;
  }
  const std::string token = Trimmed(r.body);
  std::lock_guard lock(mutex_);
  Recovered();
  if (r.status != 200 || !LooksLikeToken(token)) {
    fault = r.status != 200 ? Answered(r) : "the server sent no usable token";
    return false;
  }
  // Token, topics and event change under one lock. The parked topics become commands behind those
  // already queued, and the notify wakes a poll thread that sleeps for want of a token.
  token_ = token;
  ++tokenGeneration_;
  for (const std::string& topic : waitingTopics_) commands_.push_back({Command::Kind::Subscribe, topic});
  waitingTopics_.clear();
  Post({Event::Kind::Token, token, {}});
  wake_.notify_all();
  return true;
}

// Returns true when the command is finished with, which includes a refusal and a topic parked for
// the next token. Only a transport error returns false and leads to a retry.
bool Messaging::SendSubscription(const std::string& topic, std::string& fault) {
  std::string token;
  {
    std::lock_guard lock(mutex_);
    token = token_;
    // The poll thread may have dropped the token after this command was queued; the topic then
    // waits for the next registration.
    if (token.empty()) {
      waitingTopics_.insert(topic);
      return true;
    }
  }
  const net::HttpResponse r = control_->Post("/push/subscribe", net::FormEncode({{"topic", topic}}),
                                             kFormType, Bearer(token), kControlReadSeconds);
  if (!r.transportError.empty()) {
    fault = r.transportError;
    return false;
  }
  std::lock_guard lock(mutex_);
  Recovered();
  if (r.status == 401) {
    // The server no longer knows this token (it restarted): register again, then subscribe.
    waitingTopics_.insert(topic);
    // Tokens are stored only on this thread, so a mismatch means the poll thread has already
    // cleared this one and queued a registration. Parking the topic is then enough.
    if (token_ == token && !registering_) {
      token_.clear();
      commands_.push_back({Command::Kind::Register, {}});
      registering_ = true;
    }
  } else if (r.status != 200) {
    Post({Event::Kind::Refused, "subscription to " + topic + " refused: " + Answered(r), {}});
  }
  return true;
}

// One held poll after another while a token is known.
void Messaging::PollLoop() {
  const std::string body = "wait=" + std::to_string(settings.pollSeconds);
  std::unique_lock lock(mutex_);
  float delay = settings.retrySeconds;
  while (!stopping_) {
    if (token_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // Copied so that, after the unlocked request, a 401 can be matched to the token it was about
    // and does not discard a newer one.
    const std::string token = token_;
    lock.unlock();
    const net::HttpResponse r =
        poll_->Post("/push/poll", body, kFormType, Bearer(token), settings.pollSeconds + 10);
    lock.lock();
    if (stopping_) return;
    // A 401 is kept out of the failures: the server did answer, and the remedy is a new token, not
    // a back-off.
    if (!r.transportError.empty() || (r.status != 200 && r.status != 401)) {
      Failed(r.transportError.empty() ? Answered(r) : r.transportError);
      if (!Backoff(lock, delay)) return;
      continue;
    }
    Recovered();
    delay = settings.retrySeconds;
    if (r.status == 401) {
      if (token_ == token && !registering_) {  // forgotten by the server, not replaced by us
        token_.clear();
        commands_.push_back({Command::Kind::Register, {}});
        registering_ = true;
        wake_.notify_all();
      } else if (token_ == token) {
        // Replaced by a registration on its way: wait for its token instead of asking with the old one.
        wake_.wait(lock, [&] { return stopping_ || token_ != token; });
      }
      continue;
    }
    // Parsing with exceptions off turns a malformed body into a value that is no array, so it is
    // dropped and the next poll follows.
    const nlohmann::json messages = nlohmann::json::parse(r.body, nullptr, false);
    if (!messages.is_array()) continue;
    for (const nlohmann::json& m : messages) {
      if (!m.is_object()) continue;
      Event e{Event::Kind::Message, {}, {}};
      e.message.From = m.value("from", "");
      e.message.MessageId = m.value("id", "");
      if (auto data = m.find("data"); data != m.end() && data->is_object())
        for (const auto& [key, value] : data->items())
          if (value.is_string()) e.message.Data[key] = value.get<std::string>();
      Post(std::move(e));
    }
  }
}

// ---------------------------------------------------------------- frame loop

void Messaging::Raise(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Token: {
      knownToken_ = e.text;
      // A copy, because a handler may add or remove handlers while the loop runs. One removed
      // meanwhile is still called for this event; one added meanwhile is not in the copy and gets
      // the token through replayTo_ instead.
      const auto handlers = tokenHandlers_;
      for (const auto& [id, handler] : handlers) handler(*this, TokenReceivedEventArgs{e.text});
      break;
    }
    case Event::Kind::Message: {
      auto field = [&](const char* key) {
        auto it = e.message.Data.find(key);
        return it == e.message.Data.end() ? std::string() : it->second;
      };
      const std::string title = field("title");
      toast_.Show(world_, title.empty() ? "Notification" : title, field("body"), settings.toastSeconds);
      const auto handlers = messageHandlers_;
      for (const auto& [id, handler] : handlers) handler(*this, MessageReceivedEventArgs{e.message});
      break;
    }
    case Event::Kind::Unreachable:
      world_.log.Warning("push: the notification server " + settings.server + " cannot be reached (" +
                         e.text + "); trying again");
      break;
    case Event::Kind::Reachable:
      world_.log.Info("push: the notification server " + settings.server + " answers again");
      break;
    case Event::Kind::Refused:
      world_.log.Warning("push: " + e.text);
      break;
  }
}

void Messaging::OnAfterUpdate(World& world) {
  if (!replayTo_.empty() && !knownToken_.empty()) {
    // Taken out first, so a handler added during the replay is queued for the next frame.
    const std::vector<int> ids = std::move(replayTo_);
    replayTo_.clear();
    for (int id : ids)
      for (const auto& [hid, handler] : tokenHandlers_)
        if (hid == id) {
          // The handler may remove itself or add others, which changes tokenHandlers_. The copy
          // keeps the running function alive, and the break leaves the loop before its iterators
          // are used again.
          const TokenHandler h = handler;
          h(*this, TokenReceivedEventArgs{knownToken_});
          break;
        }
  }
  // Advanced before the events are raised, so a toast shown this frame does not lose this frame's
  // time.
  toast_.Advance(world, world.time.unscaledDeltaTime);
  if (!anyPosted_.load(std::memory_order_acquire)) return;
  {
    std::lock_guard lock(mutex_);
    // raising_ is empty here, so the workers get an empty list back. Raising must wait until the
    // lock is released: a handler that calls SubscribeAsync takes mutex_ itself.
    raising_.swap(posted_);
    anyPosted_.store(false, std::memory_order_relaxed);
  }
  for (const Event& e : raising_) Raise(e);
  raising_.clear();
}

void Messaging::OnSceneUnloading(World&) {
  toast_.Forget();
}

void Messaging::OnSceneLoaded(World& world) {
  toast_.Rebuild(world);
}

}  // namespace hh::push
