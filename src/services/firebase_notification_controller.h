#pragma once
// Push notifications: subscribes this device to "/topics/all" each time the push client hands out a
// registration token, logs every message that arrives, and its button asks the notification web server
// to send every subscriber a notification after a delay. The token stays out of the log.
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/push/push_types.h"

namespace hh {

namespace push {
class Messaging;
}

class FirebaseNotificationController : public Behaviour {
  HH_CLASS(FirebaseNotificationController, Behaviour)

 public:
  static constexpr std::string_view kTopic = "/topics/all";
  static constexpr std::string_view kSendPath = "/PushNotificationsTutorial/SendNotificationWithDelay.php";

  FirebaseNotificationController();
  FirebaseNotificationController(const FirebaseNotificationController& o)
      : Behaviour(o), webServer(o.webServer) {}

  std::string webServer;      // base address of the notification web server; the path is appended
  std::string myDeviceToken;  // the registration token last received

  void Start() override;
  void OnDestroy() override;
  void OnTokenReceived(push::Messaging& sender, const push::TokenReceivedEventArgs& token);
  void OnMessageReceived(push::Messaging& sender, const push::MessageReceivedEventArgs& e);
  void OnButtonSendDelayedMessage();
  // Posts the form and waits for the answer on the frame loop; several may run at once.
  Routine SendDelayedMessage();

 private:
  int tokenHandler_ = 0;
  int messageHandler_ = 0;
};

}  // namespace hh
