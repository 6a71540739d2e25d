#pragma once
// A blocking HTTP client for worker threads: one server (scheme, host and port), form posts with
// extra headers, timeouts. Stop, from another thread, ends a call in progress at once. The HTTP
// library stays inside the .cpp.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hh::net {

// "http://host:port/path?query" split into the server ("http://host:port") and the rest ("/path?query").
// Only http and https are taken; user names in the address are refused. False with the reason.
bool SplitUrl(std::string_view url, std::string& server, std::string& path, std::string& error);

struct HttpResponse {
  int status = 0;              // 0 when no answer came
  std::string body;            // the answer's body
  std::string transportError;  // why no answer came; empty when one did
};

using Headers = std::vector<std::pair<std::string, std::string>>;

class HttpConnection {
 public:
  // `server` as SplitUrl gives it.
  explicit HttpConnection(const std::string& server);
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  // `readSeconds`: the longest wait for the answer (a held poll needs more than a plain request).
  HttpResponse Post(const std::string& path, const std::string& body, const std::string& contentType,
                    const Headers& headers, int readSeconds);
  // Safe from any thread; a Post in progress returns with a transport error.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// "HTTP/1.1 404 Not Found": the status line of an answer.
std::string StatusLine(int status);

// Form fields percent-encoded as application/x-www-form-urlencoded.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace hh::net
