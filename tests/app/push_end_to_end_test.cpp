// Push notifications end to end on loopback: the real notification server started by the test on a
// free port, the real menu scene, and the settings panel's button pressed by a finger. One press gives
// one delayed message, logged with its sender; a second token re-subscribes and replaces the first;
// with the server down a press logs one error and changes nothing else; no token is on any log line.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/game_setup.h"
#include "platform/core/world.h"
#include "platform/net/web_requests.h"
#include "platform/push/messaging.h"
#include "platform/ui/event_system.h"
#include "services/firebase_notification_controller.h"
#include "support/child_process.h"

namespace hh::app::test {
namespace {

constexpr const char* kListening = "notification-server: listening on ";
constexpr const char* kSettings = "Canvas/Panels/MainMenu/Column/Settings";
constexpr const char* kNotify = "Canvas/Panels/Settings/Services/Notification";

class PushEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::optional<std::string> first = server.ReadLine(20);
    ASSERT_TRUE(first) << "the server printed nothing";
    ASSERT_EQ(first->rfind(kListening, 0), 0u) << *first;
    url = first->substr(std::string(kListening).size());
    SetUpGameWorld(world);
    AppOptions options;
    options.pushServer = url;
    ApplyServiceOptions(world, options, false);
    world.LoadSceneNow(0);
    push::Messaging::Of(world).settings.retrySeconds = 0.2f;
    push::Messaging::Of(world).settings.maxRetrySeconds = 0.5f;
  }

  // Frames at about real time (the network and the server's delay are real) until `done`, or 20 s.
  bool Until(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Frame();
    }
    return true;
  }
  void Frame() {
    world.Tick(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    while (server.ReadLine(0)) {
    }
  }
  void Seconds(double s) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(s);
    while (std::chrono::steady_clock::now() < until) Frame();
  }
  // A finger down and up on the element, as a player taps it.
  void Tap(const std::string& path) {
    GameObject* o = world.FindByPath(path);
    ASSERT_NE(o, nullptr) << path;
    ui::UpdateLayout(world);
    const Vector2 at = ui::EventSystem::ScreenCenterOf(*o);
    world.input.QueueTouchDown(0, at);
    Frame();
    world.input.QueueTouchUp(0, at);
    Frame();
  }
  int Logged(LogLevel level, const std::string& start) const {
    int n = 0;
    for (const LogEntry& e : world.log.Captured()) n += e.level == level && e.text.rfind(start, 0) == 0;
    return n;
  }
  bool ServerSaid(const std::string& line) const {
    for (const std::string& l : server.lines())
      if (l == "notification-server: " + line) return true;
    return false;
  }
  FirebaseNotificationController& Controller() {
    auto* c = world.FindObjectOfType<FirebaseNotificationController>();
    EXPECT_NE(c, nullptr);
    return *c;
  }

  ::hh::test::ChildProcess server{
      {HH_NOTIFICATION_SERVER_BIN, "--port", "0", "--delay", "1", "--stop-with-parent"}};
  std::string url;
  World world{WorldOptions{.prefsPath = "", .seed = 3, .echoLog = false, .captureLog = true}};
};

TEST_F(PushEndToEnd, OnePressOneDelayedMessageANewTokenAndAServerDown) {
  ASSERT_TRUE(Until([&] { return ServerSaid("device 1 subscribed to /topics/all"); }));
  const std::string firstToken = Controller().myDeviceToken;
  ASSERT_FALSE(firstToken.empty());
  EXPECT_EQ(Logged(LogLevel::Info, "Received Registration Token: "), 1);
  Seconds(3.5);  // the menu's entry panel goes
  Tap(kSettings);
  Tap(kNotify);
  EXPECT_EQ(Logged(LogLevel::Info, "Sending Message"), 1);
  ASSERT_TRUE(Until([&] { return Logged(LogLevel::Info, "Successfully Sent Message With Delay!") == 1; }));
  EXPECT_EQ(
      Logged(LogLevel::Info,
             "Successfully Sent Message With Delay!\nFrom web server: Notification to /topics/all will be "
             "sent in 1 s."),
      1)
      << "the answer's body follows";
  EXPECT_EQ(Logged(LogLevel::Info, "Received a new message from: "), 0) << "the server holds it for a second";
  ASSERT_TRUE(Until([&] { return Logged(LogLevel::Info, "Received a new message from: /topics/all") == 1; }));
  Seconds(1.5);
  EXPECT_EQ(Logged(LogLevel::Info, "Received a new message from: "), 1);

  // The push service hands out a new token: subscribed again, the old one forgotten.
  push::Messaging::Of(world).RequestNewToken();
  ASSERT_TRUE(Until([&] { return ServerSaid("device 2 subscribed to /topics/all"); }));
  const std::string secondToken = Controller().myDeviceToken;
  EXPECT_NE(secondToken, firstToken);
  EXPECT_EQ(Logged(LogLevel::Info, "Received Registration Token: "), 2);
  Tap(kNotify);
  ASSERT_TRUE(Until([&] { return Logged(LogLevel::Info, "Received a new message from: ") == 2; }));
  Seconds(1.5);
  EXPECT_EQ(Logged(LogLevel::Info, "Received a new message from: "), 2) << "one device, one message";

  // The server goes down: once the client has noticed, a press logs its one error and nothing else.
  server.Stop();
  ASSERT_TRUE(Until([&] { return Logged(LogLevel::Warning, "push: the notification server") == 1; }));
  const size_t before = world.log.Captured().size();
  Tap(kNotify);
  ASSERT_TRUE(Until([&] { return world.log.Count(LogLevel::Error) > 0; }));
  Seconds(1);
  const std::vector<LogEntry>& log = world.log.Captured();
  ASSERT_EQ(log.size(), before + 2);
  EXPECT_EQ(log[before].text, "Sending Message");
  EXPECT_EQ(log[before + 1].level, LogLevel::Error);
  EXPECT_EQ(log[before + 1].text.rfind("Error: Failed to Send Message.\nFrom web server: ", 0), 0u);
  EXPECT_EQ(world.log.Count(LogLevel::Error), 1);
  EXPECT_EQ(Controller().myDeviceToken, secondToken);

  for (const LogEntry& e : log) {
    EXPECT_EQ(e.text.find(firstToken), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find(secondToken), std::string::npos) << e.text;
  }
  for (const std::string& line : server.lines()) {
    EXPECT_EQ(line.find(firstToken), std::string::npos) << line;
    EXPECT_EQ(line.find(secondToken), std::string::npos) << line;
  }
  world.Shutdown();
}

// The answer is handed over only in a frame, so a scene loaded right after the press is left with the
// request in flight: its routine goes with the scene, the worker's result is dropped, nothing is logged.
TEST_F(PushEndToEnd, ASceneLeftMidRequestDropsItsAnswer) {
  ASSERT_TRUE(Until([&] { return ServerSaid("device 1 subscribed to /topics/all"); }));
  Controller().OnButtonSendDelayedMessage();
  world.LoadSceneNow(1);
  ASSERT_TRUE(Until([&] { return net::WebRequests::Of(world).inFlight() == 0; }));
  Seconds(0.5);
  EXPECT_EQ(Logged(LogLevel::Info, "Sending Message"), 1);
  EXPECT_EQ(Logged(LogLevel::Info, "Successfully Sent Message With Delay!"), 0);
  EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(ServerSaid("notification to /topics/all accepted, sent in 1 s"));
  world.Shutdown();
}

}  // namespace
}  // namespace hh::app::test
