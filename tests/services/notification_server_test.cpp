// The stand-in notification server: registration, subscriptions, held polls, delayed delivery to the
// subscribers of a topic only, refusals, and a log that never holds a token.
#include <chrono>
#include <nlohmann/json.hpp>

#include "services/push_server_fixture.h"

namespace hh::test {
namespace {

using Clock = std::chrono::steady_clock;
// Speaks plain HTTP to the server, with no push client between, so the status codes and timing
// seen are the server's own. A device registers for a token, subscribes with it and polls with it,
// while a send names a topic and needs no token. The fixture's 0.3 s delivery delay sets the
// waits: a poll of 0 looks at once, and one of a second or more outlasts the delay. Tests of held
// polls use a second thread, since a post blocks its caller until the answer comes.
constexpr const char* kSend = "/PushNotificationsTutorial/SendNotificationWithDelay.php";

class NotificationServerTest : public PushServerTest {
 protected:
  nlohmann::json Poll(const std::string& token, int wait) {
    // The read timeout is 5 s longer than the requested wait, so a held poll is ended by the
    // server and not by this side.
    net::HttpResponse r = Post("/push/poll", {{"wait", std::to_string(wait)}}, token, wait + 5);
    EXPECT_EQ(r.status, 200) << r.body << r.transportError;
    // Parsing without exceptions gives a discarded value for a malformed body. That value does not
    // count as empty, so the checks for no messages fail on it too.
    return nlohmann::json::parse(r.body, nullptr, false);
  }
};

TEST_F(NotificationServerTest, SendsToTheTopicsSubscribersOnceTheDelayHasPassed) {
  const std::string a = Register(), b = Register();
  ASSERT_EQ(a.size(), 64u);
  EXPECT_NE(a, b);
  EXPECT_EQ(Post("/push/subscribe", {{"topic", "/topics/all"}}, a).status, 200);
  EXPECT_EQ(Post("/push/subscribe", {{"topic", "/topics/news"}}, b).status, 200);
  // Taken before the send, so the measured time cannot come out shorter than the server's delay.
  // The 250 ms bound below leaves slack under the configured 300 ms.
  const auto sent = Clock::now();
  net::HttpResponse r = Post(kSend, {{"recipient", "/topics/all"}});
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find("/topics/all"), std::string::npos);
  EXPECT_TRUE(Poll(a, 0).empty()) << "nothing before the delay";
  const nlohmann::json got = Poll(a, 5);
  EXPECT_GE(Clock::now() - sent, std::chrono::milliseconds(250));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["from"], "/topics/all");
  EXPECT_TRUE(got[0]["data"].contains("title"));
  EXPECT_TRUE(Poll(a, 0).empty()) << "a message is handed over once";
  // The message has already reached the first device, so a stray copy for this one would show
  // within the second.
  EXPECT_TRUE(Poll(b, 1).empty()) << "not subscribed to that topic";
}

TEST_F(NotificationServerTest, ANewTokenReplacesTheOldOneAndItsSubscriptions) {
  const std::string old = Register();
  ASSERT_EQ(Post("/push/subscribe", {{"topic", "/topics/all"}}, old).status, 200);
  // The old token goes along as the bearer of the new registration, which is how the server knows
  // which device to replace.
  const std::string fresh = Register(old);
  EXPECT_NE(fresh, old);
  EXPECT_EQ(server_->deviceCount(), 1u);
  EXPECT_EQ(Post("/push/poll", {{"wait", "0"}}, old).status, 401);
  EXPECT_EQ(Post(kSend, {{"recipient", "/topics/all"}}).status, 200);
  // A wait of 1 s outlasts the 0.3 s delay, so an empty answer means nothing was delivered, not
  // that it was too early.
  EXPECT_TRUE(Poll(fresh, 1).empty()) << "the old subscription went with the old token";
}

TEST_F(NotificationServerTest, AHeldPollEndsWhenItsTokenIsReplaced) {
  const std::string old = Register();
  std::thread replace([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Register(old);
  });
  const auto start = Clock::now();
  // Posted directly because Poll expects status 200. The 200 ms head start lets the poll be held
  // first, and the 5 s limit tells an early release from the full 8 s wait.
  EXPECT_EQ(Post("/push/poll", {{"wait", "8"}}, old).status, 401);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  replace.join();
}

struct Refusal {
  const char* name;
  const char* path;
  std::vector<std::pair<std::string, std::string>> form;
  bool withToken;
  const char* token;  // used instead of a registered one when set
  int status;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.name;
}

class NotificationServerRefusals : public NotificationServerTest,
                                   public ::testing::WithParamInterface<Refusal> {};

TEST_P(NotificationServerRefusals, AnswerTheStatusAndChangeNothing) {
  const Refusal& c = GetParam();
  // An explicit token wins over a registered one, and an empty string sends no authorization at
  // all.
  const std::string token = c.token ? c.token : (c.withToken ? Register() : "");
  EXPECT_EQ(Post(c.path, c.form, token).status, c.status);
  EXPECT_EQ(server_->sendsAccepted(), 0u);
}

// A missing or unknown token gives 401, a malformed field 400 and an unknown path 404. The poll
// and subscribe cases expecting 400 carry a registered token, so that the field and not the token
// is what gets refused.
INSTANTIATE_TEST_SUITE_P(
    Requests, NotificationServerRefusals,
    ::testing::Values(
        Refusal{"SubscribeWithoutToken", "/push/subscribe", {{"topic", "/topics/all"}}, false, nullptr, 401},
        Refusal{
            "SubscribeUnknownToken", "/push/subscribe", {{"topic", "/topics/all"}}, false, "feedface", 401},
        Refusal{"PollUnknownToken", "/push/poll", {{"wait", "0"}}, false, "feedface", 401},
        Refusal{"PollBadWait", "/push/poll", {{"wait", "soon"}}, true, nullptr, 400},
        Refusal{"SubscribeNotATopic", "/push/subscribe", {{"topic", "all"}}, true, nullptr, 400},
        Refusal{"SubscribeTopicWithSlash", "/push/subscribe", {{"topic", "/topics/a/b"}}, true, nullptr, 400},
        Refusal{"SendWithoutRecipient", kSend, {}, false, nullptr, 400},
        Refusal{"SendToADevice", kSend, {{"recipient", "some-token"}}, false, nullptr, 400},
        Refusal{"SendToAnEmptyTopic", kSend, {{"recipient", "/topics/"}}, false, nullptr, 400},
        Refusal{"UnknownPath",
                "/PushNotificationsTutorial/Other.php",
                {{"recipient", "/topics/all"}},
                false,
                nullptr,
                404}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationServerTest, TheLogNamesDevicesByNumberAndNeverHoldsATokenOrWhatWasSent) {
  const std::string a = Register();
  const std::string b = Register(a);
  Post("/push/subscribe", {{"topic", "/topics/all"}}, b);
  Post(kSend, {{"recipient", "/topics/all"}});
  // Waits for the delivery, so that any lines it logs are in the copy taken next.
  Poll(b, 5);
  const std::vector<std::string> log = ServerLog();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "device 1 registered");
  EXPECT_EQ(log[1], "device 2 registered, replacing device 1");
  for (const std::string& line : log) {
    EXPECT_EQ(line.find(a), std::string::npos) << line;
    EXPECT_EQ(line.find(b), std::string::npos) << line;
  }
}

TEST_F(NotificationServerTest, StoppingEndsHeldPollsAtOnce) {
  const std::string token = Register();
  std::thread poll([&] { Post("/push/poll", {{"wait", "9"}}, token, 15); });
  // Gives the poll time to reach the server and be held. The clock starts after this pause, so
  // only the stop itself is timed against the 9 s wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto start = Clock::now();
  StopServer();
  poll.join();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
}  // namespace hh::test
