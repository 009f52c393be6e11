#pragma once
// A small HTTP/1.1 server for the Windows tests, on 127.0.0.1 and a free
// port: each request is recorded and answered by the test's handler, or
// left unanswered to stand for a manager that hangs. It stops, closing
// every connection, when it goes.
#include <winsock2.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace linkhaul::test {

struct ServedRequest {
  std::string Method;
  std::string Path;
  std::map<std::string, std::string> Headers;  // names lower-cased
  std::string Body;
};

struct ServedResponse {
  int Status = 200;
  std::string ContentType = "text/plain";
  std::string Body;
};

class HttpTestServer {
 public:
  // nullopt: the request is never answered (the connection stays open).
  using Handler = std::function<std::optional<ServedResponse>(const ServedRequest&)>;

  // port 0 takes a free port; a fixed port (a protocol's own) is waited
  // for while another program holds it.
  explicit HttpTestServer(Handler handler, int port = 0);
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;
  ~HttpTestServer();

  int Port() const { return port_; }
  std::vector<ServedRequest> Requests() const;

 private:
  void Serve();
  void Answer(SOCKET connection);

  Handler handler_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<ServedRequest> requests_;
  std::vector<SOCKET> open_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace linkhaul::test
