#pragma once
// The world's web worker: a few threads that send queued requests and hand the outcomes back on the
// frame loop. Sending costs the frame a queue push; each frame with nothing finished costs one atomic
// read. Going away, it cuts requests still in flight and waits for its threads.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/net/http_connection.h"

namespace hh {
class World;
}

namespace hh::net {

class WebRequest;

// What a worker needs and what it brings back; shared by the worker and the frame loop.
struct WebJob {
  std::string server;
  std::string path;
  std::string body;
  std::weak_ptr<WebRequest> request;  // gone when its owner dropped it
  // Written by the worker before it hands the job back.
  int status = 0;
  std::string answer;
  std::string transportError;
};

class WebRequests : public WorldSystem {
 public:
  static constexpr int kWorkers = 2;
  static constexpr int kReadSeconds = 15;

  WebRequests();
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // The world's worker, added on first use (outside a system hook, as every system is).
  static WebRequests& Of(World& world);

  void Send(std::shared_ptr<WebJob> job);
  size_t inFlight() const { return inFlight_.load(); }

  void OnInput(World& world) override;

 private:
  void Work(int slot);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<WebJob>> queued_;
  std::vector<std::shared_ptr<WebJob>> finished_;
  std::vector<std::shared_ptr<WebJob>> handing_;  // reused by the frame loop
  std::vector<HttpConnection*> active_;           // per worker, the connection in use (to cut it)
  std::atomic<size_t> inFlight_{0};
  std::atomic<bool> anyFinished_{false};
  std::atomic<int> working_{0};  // workers not yet ended
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace hh::net
