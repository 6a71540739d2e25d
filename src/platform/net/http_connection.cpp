/*
 * Splits addresses, encodes forms and posts them over one httplib client per connection. SplitUrl
 * prepares the two strings the rest needs: the server goes to the constructor and the path to
 * Post. Post blocks its thread until an answer, an error or a timeout, and Stop cuts it short from
 * another thread. A failure to get an answer and an HTTP error status are reported through
 * different fields of HttpResponse.
 */
#include "platform/net/http_connection.h"

#include <httplib.h>

namespace hh::net {

namespace {

constexpr int kConnectSeconds = 5;
constexpr int kWriteSeconds = 5;

bool Unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

// Form encoding works byte by byte, so a UTF-8 character of two bytes becomes two escapes: "a b&é"
// turns into "a+b%26%C3%A9".
void Encode(std::string_view s, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The bytes must be unsigned: a negative char would give a negative index into kHex.
  for (unsigned char c : s) {
    if (Unreserved(c)) {
      out += char(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

}  // namespace

bool SplitUrl(std::string_view url, std::string& server, std::string& path, std::string& error) {
  const size_t colon = url.find("://");
  const std::string_view scheme = colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
  // The comparison is exact, so a scheme in capitals is refused, as is an address without "://".
  if (scheme != "http" && scheme != "https") {
    error = "only http and https addresses are requested: '" + std::string(url) + "'";
    return false;
  }
  const std::string_view rest = url.substr(colon + 3);
  // The host ends at whichever comes first, since a query or fragment may follow it without a
  // slash.
  const size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  if (authority.empty() || authority.find('@') != std::string_view::npos) {
    error = "no host, or a user name, in '" + std::string(url) + "'";
    return false;
  }
  // The path becomes part of the request line, where a space or line break would end it early.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) {
      error = "a space or control character in the address";
      return false;
    }
  server = std::string(scheme) + "://" + std::string(authority);
  path = end == std::string_view::npos ? "/" : std::string(rest.substr(end));
  if (path[0] != '/') path = "/" + path;
  // A fragment is for the client alone and is not sent: "/a?b=1#c" becomes "/a?b=1".
  if (const size_t hash = path.find('#'); hash != std::string::npos) path.resize(hash);
  return true;
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // The separator goes before each pair but the first, so no fields at all give an empty body.
    if (!out.empty()) out += '&';
    Encode(name, out);
    out += '=';
    Encode(value, out);
  }
  return out;
}

// The reason phrases of the statuses a form post meets; others go by number alone.
std::string StatusLine(int status) {
  static constexpr std::pair<int, const char*> kReasons[] = {{200, "OK"},
                                                             {201, "Created"},
                                                             {204, "No Content"},
                                                             {301, "Moved Permanently"},
                                                             {302, "Found"},
                                                             {400, "Bad Request"},
                                                             {401, "Unauthorized"},
                                                             {403, "Forbidden"},
                                                             {404, "Not Found"},
                                                             {405, "Method Not Allowed"},
                                                             {408, "Request Timeout"},
                                                             {413, "Payload Too Large"},
                                                             {429, "Too Many Requests"},
                                                             {500, "Internal Server Error"},
                                                             {502, "Bad Gateway"},
                                                             {503, "Service Unavailable"},
                                                             {504, "Gateway Timeout"}};
  // The version is fixed text, not read from the answer. A status outside the table, such as 418,
  // gives "HTTP/1.1 418".
  std::string line = "HTTP/1.1 " + std::to_string(status);
  for (const auto& [code, reason] : kReasons)
    if (code == status) return line + " " + reason;
  return line;
}

struct HttpConnection::Impl {
  explicit Impl(const std::string& server) : client(server) {}
  httplib::Client client;
};

HttpConnection::HttpConnection(const std::string& server) : impl_(std::make_unique<Impl>(server)) {
  impl_->client.set_connection_timeout(kConnectSeconds, 0);
  impl_->client.set_write_timeout(kWriteSeconds, 0);
  // Keeps the socket open between posts, so later requests to the same server need no new
  // connection.
  impl_->client.set_keep_alive(true);
  // Small requests and answers: waiting to fill a packet costs a delayed acknowledgement each time.
  impl_->client.set_tcp_nodelay(true);
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
HttpConnection::~HttpConnection() = default;

HttpResponse HttpConnection::Post(const std::string& path, const std::string& body,
                                  const std::string& contentType, const Headers& headers, int readSeconds) {
  // Set anew for each call, since the client keeps the value of the previous one.
  impl_->client.set_read_timeout(readSeconds, 0);
  httplib::Headers h;
  for (const auto& [name, value] : headers) h.emplace(name, value);
  httplib::Result result = impl_->client.Post(path, h, body, contentType);
  HttpResponse out;
  // Only a missing answer lands here, leaving status at 0. A 404 is an answer and passes below
  // with its body.
  if (!result) {
    out.transportError = httplib::to_string(result.error());
    return out;
  }
  out.status = result->status;
  out.body = std::move(result->body);
  return out;
}

void HttpConnection::Stop() {
  impl_->client.stop();
}

}  // namespace hh::net
