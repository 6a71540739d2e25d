#pragma once
// The engine's web request: a form POST sent from a worker thread, so the frame loop never waits on
// the network. Its result is handed over in the frame loop (the input step), where a routine waiting
// on isDone() sees it. A request whose owner went away (its scene was left) is still finished by the
// worker and then dropped.
//
//   auto www = net::WebRequest::Post(url, form);
//   www->SendWebRequest(world());
//   const net::WebRequest* pending = www.get();  // the frame owns it; capture no shared_ptr
//   co_await WaitUntil{[pending] { return pending->isDone(); }};
//   if (!www->error().empty()) ... else ... www->text() ...
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hh {
class World;
}

namespace hh::net {

class WWWForm {
 public:
  void AddField(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
  }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

struct WebJob;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError };

  // A form POST (application/x-www-form-urlencoded); nothing is sent until SendWebRequest.
  static std::shared_ptr<WebRequest> Post(std::string url, const WWWForm& form);

  // Hands the request to the world's web worker. A request goes out once; an address that is not
  // http or https finishes at once with a connection error.
  void SendWebRequest(World& world);

  bool isDone() const { return result_ != Result::InProgress; }
  Result result() const { return result_; }
  int responseCode() const { return responseCode_; }
  // Why it failed: the transport's reason, or the HTTP status line for an answer of 400 and above.
  // Empty on success.
  const std::string& error() const { return error_; }
  const std::string& text() const { return text_; }  // the answer's body
  const std::string& url() const { return url_; }

  // The worker's outcome, taken over on the frame loop.
  void Finish(int status, std::string body, std::string transportError);

 private:
  std::string url_;
  std::string body_;
  bool sent_ = false;
  Result result_ = Result::InProgress;
  int responseCode_ = 0;
  std::string error_;
  std::string text_;
};

}  // namespace hh::net
