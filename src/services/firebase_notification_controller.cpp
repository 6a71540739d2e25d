/*
 * Connects the scene to the push client and to the web server that sends delayed notifications.
 * Start registers two handlers with the client, which then calls OnTokenReceived and
 * OnMessageReceived until OnDestroy removes them. The button takes a separate path: it starts a
 * coroutine that posts a form and waits for the reply without blocking the frame loop.
 */
#include "services/firebase_notification_controller.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/net/web_request.h"
#include "platform/net/web_requests.h"
#include "platform/push/messaging.h"
#include "services/service_settings.h"

namespace hh {

HH_BIND(FirebaseNotificationController) {
  b.field("webServer", &FirebaseNotificationController::webServer);
  // Only whether a token is held: the token itself is not shown.
  b.readonly("myDeviceToken", [](const FirebaseNotificationController& c) {
    return std::string(c.myDeviceToken.empty() ? "" : "(held)");
  });
  b.method("OnButtonSendDelayedMessage", &FirebaseNotificationController::OnButtonSendDelayedMessage);
}

FirebaseNotificationController::FirebaseNotificationController()
    : webServer(services::settings::kNotificationServer) {}

void FirebaseNotificationController::Start() {
  net::WebRequests::Of(world());
  push::Messaging& messaging = push::Messaging::Of(world());
  Ref<FirebaseNotificationController> self(this);
  // The returned number is the only handle on this registration, and OnDestroy needs it to remove
  // the handler.
  tokenHandler_ =
      messaging.AddTokenReceived([self](push::Messaging& sender, const push::TokenReceivedEventArgs& e) {
        if (FirebaseNotificationController* me = self.get()) me->OnTokenReceived(sender, e);
      });
  messageHandler_ =
      messaging.AddMessageReceived([self](push::Messaging& sender, const push::MessageReceivedEventArgs& e) {
        if (FirebaseNotificationController* me = self.get()) me->OnMessageReceived(sender, e);
      });
  // The window loop follows this flag, so starting this component also takes the game out of full
  // screen.
  world().app.fullScreen = false;
}

// The client outlives the scene; its handlers must not.
void FirebaseNotificationController::OnDestroy() {
  // GetSystem can give null, unlike Of, which returns a reference. With no push client in the
  // world there is nothing to remove.
  if (push::Messaging* messaging = world().GetSystem<push::Messaging>()) {
    messaging->RemoveTokenReceived(tokenHandler_);
    messaging->RemoveMessageReceived(messageHandler_);
  }
}

void FirebaseNotificationController::OnTokenReceived(push::Messaging& sender,
                                                     const push::TokenReceivedEventArgs& token) {
  myDeviceToken = token.Token;
  log().Info("Received Registration Token: ");
  sender.SubscribeAsync(std::string(kTopic));
}

void FirebaseNotificationController::OnMessageReceived(push::Messaging&,
                                                       const push::MessageReceivedEventArgs& e) {
  log().Info("Received a new message from: " + e.Message.From);
}

void FirebaseNotificationController::OnButtonSendDelayedMessage() {
  log().Info("Sending Message");
  StartCoroutine(SendDelayedMessage());
}

Routine FirebaseNotificationController::SendDelayedMessage() {
  // Form and request are locals of the coroutine, so presses that overlap each work on their own
  // pair.
  net::WWWForm form;
  form.AddField("recipient", std::string(kTopic));
  // kSendPath begins with a slash, so webServer must end without one or the address gets two in a
  // row.
  std::shared_ptr<net::WebRequest> www = net::WebRequest::Post(webServer + std::string(kSendPath), form);
  www->SendWebRequest(world());
  // The routine's frame owns the request; the condition only looks at it (a shared_ptr captured in a
  // co_await temporary is released twice by this compiler).
  const net::WebRequest* pending = www.get();
  co_await WaitUntil{[pending] { return pending->isDone(); }};
  // Read only after isDone, when the outcome is settled. An empty error string means success; a
  // failed send is logged and not repeated.
  if (!www->error().empty()) {
    log().Error("Error: Failed to Send Message.\nFrom web server: " + www->error());
  } else {
    log().Info("Successfully Sent Message With Delay!\nFrom web server: " + www->text());
  }
}

}  // namespace hh
