/*
 * Starts a real server for a test and takes it down afterwards. The constructor binds first, then
 * runs the server on its own thread and builds the address from the port it got. Log lines arrive
 * from the server's side and are read by the test, so one mutex guards both.
 */
#pragma once
// The stand-in notification server in this process on a free loopback port, its log kept, and plain
// form posts to it.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "notification_server.h"
#include "platform/net/http_connection.h"

namespace hh::test {

class PushServerTest : public ::testing::Test {
 protected:
  explicit PushServerTest(double delaySeconds = 0.3) {
    tools::NotificationServerOptions o;
    // Port 0 lets the system pick a free port, so the real number is known only after Bind.
    o.port = 0;
    o.delaySeconds = delaySeconds;
    o.maxWaitSeconds = 10;
    o.threads = 16;
    o.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    };
    server_ = std::make_unique<tools::NotificationServer>(o);
    std::string error;
    bound_ = server_->Bind(error);
    EXPECT_TRUE(bound_) << error;
    if (bound_) thread_ = std::thread([this] { server_->Run(); });
    url_ = "http://127.0.0.1:" + std::to_string(server_->port());
  }
  // Stopping here, before the members are destroyed, matters because the server's log callback
  // writes to the log and mutex of this object.
  ~PushServerTest() override { StopServer(); }

  // Stop makes Run return, which lets the join finish. A second call does nothing, so a test may
  // stop the server early, but server_ is null from then on.
  void StopServer() {
    if (!server_) return;
    server_->Stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
  }
  const std::string& url() const { return url_; }
  std::vector<std::string> ServerLog() {
    std::lock_guard lock(logMutex_);
    // A copy, so callers can loop over it without the lock.
    return log_;
  }
  // A form post on a connection of its own.
  net::HttpResponse Post(const std::string& path,
                         const std::vector<std::pair<std::string, std::string>>& form,
                         const std::string& token = "", int readSeconds = 10) {
    net::HttpConnection c(url_);
    net::Headers h;
    if (!token.empty()) h.emplace_back("Authorization", "Bearer " + token);
    return c.Post(path, net::FormEncode(form), "application/x-www-form-urlencoded", h, readSeconds);
  }
  // Passing an old token asks for a replacement. Trailing newlines are cut so the token can go
  // straight into a header.
  std::string Register(const std::string& old = "") {
    net::HttpResponse r = Post("/push/register", {}, old);
    EXPECT_EQ(r.status, 200) << r.transportError;
    while (!r.body.empty() && r.body.back() == '\n') r.body.pop_back();
    return r.body;
  }

  std::unique_ptr<tools::NotificationServer> server_;

 private:
  bool bound_ = false;
  std::thread thread_;
  std::string url_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace hh::test
