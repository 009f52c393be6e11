#pragma once
// One HTTP/1.1 exchange with a server on this machine or the network: WinHTTP
// on Windows; elsewhere a request always fails.
#include <string>

#include "base/error.h"

namespace linkhaul {

struct HttpRequest {
  std::string Method = "POST";
  std::string Host;  // a name or an address; IPv6 without brackets
  int Port = 80;
  std::string Path = "/";
  std::string ContentType;  // sent with a body only
  std::string Body;
  // How long connecting, sending and waiting for the answer may each take.
  unsigned TimeoutMs = 30000;
};

struct HttpResponse {
  int Status = 0;
  std::string Body;
};

// Why a request got no answer. The message names the address only: the
// body (which may hold a secret) is never part of it.
class HttpError : public Error {
 public:
  enum class Kind { NotListening, TimedOut, Failed };
  HttpError(Kind kind, const std::string& message) : Error(message), kind_(kind) {}
  Kind What() const { return kind_; }

 private:
  Kind kind_;
};

// "http://host:port/path", brackets around an IPv6 host.
std::string HttpAddress(const std::string& host, int port, const std::string& path);

// Sends request and returns the server's answer, whatever its status.
// Throws HttpError when no answer came.
HttpResponse SendHttpRequest(const HttpRequest& request);

}  // namespace linkhaul
