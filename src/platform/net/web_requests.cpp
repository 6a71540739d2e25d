/*
 * A small pool of worker threads posts jobs, and the frame loop hands back their results. Send
 * queues a job, Work takes it and posts it, and OnInput passes the outcome to the request if it
 * still exists. The queues, active_ and stopping_ are guarded by mutex_, which is released during
 * the blocking post.
 */
#include "platform/net/web_requests.h"

#include <chrono>

#include "platform/core/world.h"
#include "platform/net/web_request.h"

namespace hh::net {

namespace {
constexpr const char* kFormType = "application/x-www-form-urlencoded";
}

WebRequests::WebRequests() {
  finished_.reserve(16);
  handing_.reserve(16);
  active_.assign(kWorkers, nullptr);
}

// A cut that lands just before a request starts does not stop it: cut again until every worker ended.
WebRequests::~WebRequests() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  while (working_.load() > 0) {
    {
      std::lock_guard lock(mutex_);
      for (HttpConnection* c : active_)
        if (c) c->Stop();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (std::thread& t : workers_) t.join();
}

WebRequests& WebRequests::Of(World& world) {
  if (WebRequests* existing = world.GetSystem<WebRequests>()) return *existing;
  return world.AddSystem<WebRequests>();
}

// The threads start with the first request: a game that never posts runs none.
void WebRequests::Send(std::shared_ptr<WebJob> job) {
  inFlight_.fetch_add(1);
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(job));
    if (workers_.empty()) {
      // Set before any thread starts, so a worker's decrement cannot be overwritten.
      working_ = kWorkers;
      for (int i = 0; i < kWorkers; ++i)
        workers_.emplace_back([this, i] {
          Work(i);
          working_.fetch_sub(1);
        });
    }
  }
  wake_.notify_one();
}

// A worker keeps one connection open to the server it last spoke to.
void WebRequests::Work(int slot) {
  std::unique_ptr<HttpConnection> connection;
  std::string connectedTo;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    // Stopping wins over waiting jobs: those still queued are not sent.
    if (stopping_) return;
    std::shared_ptr<WebJob> job = std::move(queued_.front());
    queued_.pop_front();
    if (!connection || connectedTo != job->server) {
      connection = std::make_unique<HttpConnection>(job->server);
      connectedTo = job->server;
    }
    // Set and cleared under the lock, so the destructor finds only live connections to stop. A
    // connection is replaced only while its entry is null.
    active_[size_t(slot)] = connection.get();
    lock.unlock();
    HttpResponse r = connection->Post(job->path, job->body, kFormType, {}, kReadSeconds);
    job->status = r.status;
    job->answer = std::move(r.body);
    job->transportError = std::move(r.transportError);
    lock.lock();
    active_[size_t(slot)] = nullptr;
    finished_.push_back(std::move(job));
    anyFinished_ = true;
  }
}

void WebRequests::OnInput(World&) {
  // Most frames can leave here without taking the mutex.
  if (!anyFinished_.load(std::memory_order_acquire)) return;
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short, and Finish then runs outside it. Clearing handing_ afterwards
    // lets both vectors keep their capacity.
    handing_.swap(finished_);
    anyFinished_ = false;
  }
  for (std::shared_ptr<WebJob>& job : handing_) {
    // Counted down even when the request itself has gone.
    inFlight_.fetch_sub(1);
    if (std::shared_ptr<WebRequest> request = job->request.lock())
      request->Finish(job->status, std::move(job->answer), std::move(job->transportError));
  }
  handing_.clear();
}

}  // namespace hh::net
