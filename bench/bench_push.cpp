// Web request and notification server costs. A posted form costs the frame loop only its hand-over
// (the request runs on the web worker); the stand-in server answers 1,000 form posts from 50 clients
// on loopback, every one of them, and its median latency is reported.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "notification_server.h"
#include "platform/core/world.h"
#include "platform/net/http_connection.h"
#include "platform/net/web_request.h"
#include "platform/net/web_requests.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kSend = "/PushNotificationsTutorial/SendNotificationWithDelay.php";

struct LocalServer {
  LocalServer() {
    hh::tools::NotificationServerOptions o;
    o.port = 0;
    o.delaySeconds = 0;
    o.threads = 64;
    server = std::make_unique<hh::tools::NotificationServer>(o);
    std::string error;
    if (!server->Bind(error)) return;
    thread = std::thread([this] { server->Run(); });
    url = "http://127.0.0.1:" + std::to_string(server->port());
  }
  ~LocalServer() {
    server->Stop();
    if (thread.joinable()) thread.join();
  }
  std::unique_ptr<hh::tools::NotificationServer> server;
  std::thread thread;
  std::string url;
};

// This thread's own CPU time: what the frame loop spends, without the time others take its core.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Frame-loop time of one posted form: building and queueing it, then the frame in which its answer is
// handed over. The waiting frames in between cost one atomic read each and are left out.
void BM_PostedFormFrameCost(benchmark::State& state) {
  LocalServer local;
  if (local.url.empty()) return state.SkipWithError("no loopback port");
  hh::World world(hh::WorldOptions{.prefsPath = "", .seed = 1, .echoLog = false, .captureLog = false});
  hh::net::WebRequests& web = hh::net::WebRequests::Of(world);
  std::vector<double> costs, sends, handovers, sendCpu;
  for (auto _ : state) {
    const double c0 = ThreadCpuSeconds();
    const auto t0 = Clock::now();
    hh::net::WWWForm form;
    form.AddField("recipient", "/topics/all");
    auto www = hh::net::WebRequest::Post(local.url + kSend, form);
    www->SendWebRequest(world);
    const double send = std::chrono::duration<double>(Clock::now() - t0).count();
    sendCpu.push_back((ThreadCpuSeconds() - c0) * 1e6);
    double handover = 0;
    for (;;) {
      const auto f0 = Clock::now();
      web.OnInput(world);
      const double frame = std::chrono::duration<double>(Clock::now() - f0).count();
      if (www->isDone()) {
        handover = frame;
        break;
      }
      std::this_thread::yield();
    }
    const double cost = send + handover;
    sends.push_back(send * 1e6);
    handovers.push_back(handover * 1e6);
    if (www->result() != hh::net::WebRequest::Result::Success) return state.SkipWithError("a post failed");
    costs.push_back(cost * 1e6);
    state.SetIterationTime(cost);
  }
  state.counters["median_us"] = Median(costs);
  state.counters["median_send_us"] = Median(sends);
  state.counters["median_handover_us"] = Median(handovers);
  state.counters["median_send_cpu_us"] = Median(sendCpu);
}
BENCHMARK(BM_PostedFormFrameCost)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_ServerThousandPostsFromFiftyClients(benchmark::State& state) {
  LocalServer local;
  if (local.url.empty()) return state.SkipWithError("no loopback port");
  constexpr int kClients = 50, kEach = 20;
  const std::string body = hh::net::FormEncode({{"recipient", "/topics/all"}});
  for (auto _ : state) {
    std::atomic<int> answered{0};
    std::vector<double> latency(size_t(kClients * kEach), 0);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
      clients.emplace_back([&, c] {
        hh::net::HttpConnection connection(local.url);
        for (int i = 0; i < kEach; ++i) {
          const auto t0 = Clock::now();
          const hh::net::HttpResponse r =
              connection.Post(kSend, body, "application/x-www-form-urlencoded", {}, 10);
          latency[size_t(c * kEach + i)] =
              std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
          if (r.status == 200) {
            answered.fetch_add(1);
          } else {
            std::fprintf(stderr, "lost: status %d, %s\n", r.status, r.transportError.c_str());
          }
        }
      });
    for (std::thread& t : clients) t.join();
    state.counters["answered"] = answered.load();
    state.counters["lost"] = kClients * kEach - answered.load();
    state.counters["median_latency_ms"] = Median(latency);
  }
}
BENCHMARK(BM_ServerThousandPostsFromFiftyClients)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
