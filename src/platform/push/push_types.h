#pragma once
// What the push-messaging client hands to the game: a registration token, and messages with their
// sender and a text-to-text data map.
#include <map>
#include <string>

namespace hh::push {

struct TokenReceivedEventArgs {
  std::string Token;
};

struct FirebaseMessage {
  std::string From;       // the sender: the topic it was sent to, e.g. "/topics/all"
  std::string MessageId;  // the server's name for it
  std::map<std::string, std::string> Data;
};

struct MessageReceivedEventArgs {
  FirebaseMessage Message;
};

}  // namespace hh::push
