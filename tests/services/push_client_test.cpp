// The push client and the engine's web request against the stand-in server on loopback: events come
// on the frame loop, a new token replaces the old one on the server, a message shows a toast, a
// request left behind by its owner is finished and dropped, and a server that goes away is reported
// once.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/world.h"
#include "platform/net/web_request.h"
#include "platform/net/web_requests.h"
#include "platform/push/messaging.h"
#include "services/push_server_fixture.h"

namespace hh::test {
namespace {

// Runs the client and web requests in a world whose frames the tests tick by hand, against a
// server working on its own threads. Until joins the two: it ticks frames with short real pauses
// until a condition holds, because results reach the game only during a tick. Tests watch both
// ends, through events and results on the client side and through the log and counters on the
// server side. Where order matters, they wait for the server's log line before the next step.
constexpr const char* kSend = "/PushNotificationsTutorial/SendNotificationWithDelay.php";

class PushClientTest : public PushServerTest {
 protected:
  PushClientTest() {
    world.app.screenWidth = 1920;
    world.app.screenHeight = 1080;
  }

  // Frames (each a few milliseconds of real time, as the network needs) until `done` or 15 s.
  bool Until(const std::function<bool()>& done) {
    // The limit is real time, not frame count. The condition is tested before the clock, so one
    // that already holds costs no frame and one met by the last tick still counts.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      world.Tick(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return true;
  }
  push::Messaging& Client() {
    push::Messaging& m = push::Messaging::Of(world);
    m.settings.server = url();
    // Short pauses let several retries fit into a test that lasts about a second.
    m.settings.retrySeconds = 0.2f;
    m.settings.maxRetrySeconds = 0.5f;
    return m;
  }
  // Starts the request and returns at once; ticking the world completes it. A non-empty base
  // replaces the fixture's server address, for requests meant to fail.
  std::shared_ptr<net::WebRequest> Send(const std::string& path, const std::string& base = "") {
    net::WWWForm form;
    form.AddField("recipient", "/topics/all");
    auto www = net::WebRequest::Post((base.empty() ? url() : base) + path, form);
    www->SendWebRequest(world);
    return www;
  }

  // As a member of the derived class, the world is destroyed before the base destructor stops the
  // server, so the client goes first.
  World world{WorldOptions{.prefsPath = "", .seed = 1, .echoLog = false, .captureLog = true}};
};

TEST_F(PushClientTest, TokenSubscriptionAndMessageArriveOnTheFrameLoop) {
  push::Messaging& client = Client();
  std::vector<std::string> tokens;
  std::vector<push::FirebaseMessage> messages;
  const std::thread::id frameThread = std::this_thread::get_id();
  client.AddTokenReceived([&](push::Messaging& sender, const push::TokenReceivedEventArgs& e) {
    EXPECT_EQ(std::this_thread::get_id(), frameThread);
    tokens.push_back(e.Token);
    // Subscribing inside the handler repeats it for a replacement token, whose device starts with
    // no subscriptions on the server.
    sender.SubscribeAsync("/topics/all");
  });
  client.AddMessageReceived([&](push::Messaging&, const push::MessageReceivedEventArgs& e) {
    EXPECT_EQ(std::this_thread::get_id(), frameThread);
    messages.push_back(e.Message);
  });
  ASSERT_TRUE(Until([&] { return tokens.size() == 1; }));
  // The subscription is asynchronous. A send that overtook it would find no subscriber and the
  // message would never come, so wait until the server has logged it.
  ASSERT_TRUE(Until([&] {
    for (const std::string& l : ServerLog())
      if (l == "device 1 subscribed to /topics/all") return true;
    return false;
  }));
  auto www = Send(kSend);
  ASSERT_TRUE(Until([&] { return www->isDone(); }));
  EXPECT_EQ(www->result(), net::WebRequest::Result::Success);
  EXPECT_EQ(www->error(), "");
  ASSERT_TRUE(Until([&] { return messages.size() == 1; }));
  EXPECT_EQ(messages[0].From, "/topics/all");
  EXPECT_TRUE(client.toast().showing());
  EXPECT_EQ(client.toast().title(), messages[0].Data["title"]);
  ASSERT_NE(world.FindByPath("PushToast/Toast/Body"), nullptr);

  // A handler added later gets the token it missed.
  std::string late;
  client.AddTokenReceived([&](push::Messaging&, const push::TokenReceivedEventArgs& e) { late = e.Token; });
  // One frame is enough: the token is already known, so no network round trip is needed.
  world.Tick(1.0 / 60);
  EXPECT_EQ(late, tokens[0]);

  // A new token: the server forgets the old one, the event comes again, one message reaches us.
  client.RequestNewToken();
  ASSERT_TRUE(Until([&] { return tokens.size() == 2; }));
  EXPECT_NE(tokens[1], tokens[0]);
  EXPECT_EQ(server_->deviceCount(), 1u);
  // Device numbers go on counting after a replacement, so the same client is now device 2, though
  // only one device remains.
  ASSERT_TRUE(Until([&] {
    for (const std::string& l : ServerLog())
      if (l == "device 2 subscribed to /topics/all") return true;
    return false;
  }));
  Send(kSend);
  ASSERT_TRUE(Until([&] { return messages.size() == 2; }));
  // Half a second of further frames gives a duplicate the chance to show before the count is
  // checked again.
  for (int i = 0; i < 30; ++i) world.Tick(1.0 / 60);
  EXPECT_EQ(messages.size(), 2u);
  // Both tokens, the replaced one included, must be missing from every captured log line.
  for (const LogEntry& e : world.log.Captured())
    for (const std::string& t : tokens) EXPECT_EQ(e.text.find(t), std::string::npos) << e.text;
}

TEST_F(PushClientTest, AServerThatGoesAwayIsReportedOnce) {
  push::Messaging& client = Client();
  bool got = false;
  client.AddTokenReceived([&](push::Messaging&, const push::TokenReceivedEventArgs&) { got = true; });
  ASSERT_TRUE(Until([&] { return got; }));
  StopServer();
  ASSERT_TRUE(Until([&] { return world.log.Count(LogLevel::Warning) == 1; }));
  // At least 0.6 s of real time and 2 s of game time, longer than the 0.5 s maximum retry pause,
  // so further failed attempts fall within it and must stay silent.
  for (int i = 0; i < 120; ++i) {
    world.Tick(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

TEST_F(PushClientTest, WebRequestErrorsNameTheFault) {
  auto missing = Send("/PushNotificationsTutorial/Nothing.php");
  auto refused = Send(kSend, "http://127.0.0.1:1");
  auto foreign = Send(kSend, "ftp://127.0.0.1");
  // All three are in flight together, so one wait covers them.
  ASSERT_TRUE(Until([&] { return missing->isDone() && refused->isDone() && foreign->isDone(); }));
  // A server that answers with an error status is a protocol error and the status line becomes the
  // text; a failure before any answer is a connection error.
  EXPECT_EQ(missing->result(), net::WebRequest::Result::ProtocolError);
  EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing->responseCode(), 404);
  EXPECT_EQ(refused->result(), net::WebRequest::Result::ConnectionError);
  EXPECT_NE(refused->error().find("Cannot connect"), std::string::npos);
  EXPECT_EQ(foreign->result(), net::WebRequest::Result::ConnectionError);
}

TEST_F(PushClientTest, ARequestDroppedInFlightIsFinishedAndForgotten) {
  net::WebRequests& web = net::WebRequests::Of(world);
  std::weak_ptr<net::WebRequest> watched;
  {
    auto www = Send(kSend);
    watched = www;
  }
  // The block held the only lasting owner. Expiry right after it shows that the running request
  // does not keep this object alive.
  EXPECT_TRUE(watched.expired());
  ASSERT_TRUE(Until([&] { return web.inFlight() == 0; }));
  // Dropping the object does not cancel the exchange: the server still received and accepted the
  // post.
  EXPECT_EQ(server_->sendsAccepted(), 1u);
}

}  // namespace
}  // namespace hh::test
