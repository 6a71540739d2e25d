/*
 * Post encodes the form, SendWebRequest turns it into a job for the workers, and Finish stores the
 * outcome that ends the wait on isDone().
 */
#include "platform/net/web_request.h"

#include "platform/core/world.h"
#include "platform/net/http_connection.h"
#include "platform/net/web_requests.h"

namespace hh::net {

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WWWForm& form) {
  auto request = std::make_shared<WebRequest>();
  request->url_ = std::move(url);
  request->body_ = FormEncode(form.fields());
  return request;
}

void WebRequest::SendWebRequest(World& world) {
  if (sent_) return;
  sent_ = true;
  auto job = std::make_shared<WebJob>();
  std::string why;
  if (!SplitUrl(url_, job->server, job->path, why)) {
    Finish(0, "", why);
    return;
  }
  // The body is moved out, which is fine because sent_ lets a request through only once.
  job->body = std::move(body_);
  // A weak reference lets the owner drop the request while its job is still running.
  job->request = weak_from_this();
  WebRequests::Of(world).Send(std::move(job));
}

void WebRequest::Finish(int status, std::string body, std::string transportError) {
  responseCode_ = status;
  text_ = std::move(body);
  // Tested first, because without an answer the status is 0 and would otherwise count as success.
  if (!transportError.empty()) {
    result_ = Result::ConnectionError;
    error_ = "Cannot connect to destination host (" + transportError + ")";
  } else if (status >= 400) {
    result_ = Result::ProtocolError;
    error_ = StatusLine(status);
  } else {
    result_ = Result::Success;
    error_.clear();
  }
}

}  // namespace hh::net
