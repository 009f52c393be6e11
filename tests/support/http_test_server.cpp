/*
 * Accepts loopback connections on one thread and gives each its own worker thread, which reads a
 * request, stores it for Requests() and asks the handler for a reply. The mutex guards the stored
 * requests, the open sockets and the list of workers. Stopping follows a fixed order: end the
 * accepting, wake the blocked workers, join them. Handlers can run on several threads at once, so
 * state they share needs its own guard.
 */
#include "support/http_test_server.h"

#include <ws2tcpip.h>

#include <cctype>
#include <stdexcept>

namespace linkhaul::test {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Reads one request; false when the peer closed before it was whole.
bool ReadRequest(SOCKET connection, ServedRequest& request) {
  std::string data;
  char buffer[65536];
  std::size_t headerEnd;
  // TCP may split the request anywhere, so the whole buffer is searched again after each read.
  // Body bytes that came along stay in data.
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    const int n = recv(connection, buffer, sizeof(buffer), 0);
    if (n <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  std::size_t lineEnd = data.find("\r\n");
  const std::string first = data.substr(0, lineEnd);
  const std::size_t space1 = first.find(' ');
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4.
  const std::size_t space2 = first.find(' ', space1 + 1);
  request.Method = first.substr(0, space1);
  request.Path = first.substr(space1 + 1, space2 - space1 - 1);
  // The last header line ends where the blank line's marker starts, so the search from at still
  // finds its end. A repeated header keeps its last value.
  for (std::size_t at = lineEnd + 2; at < headerEnd; at = lineEnd + 2) {
    lineEnd = data.find("\r\n", at);
    const std::string line = data.substr(at, lineEnd - at);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) request.Headers[Lower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
  }
  const auto length = request.Headers.find("content-length");
  const std::size_t want = length == request.Headers.end() ? 0 : std::stoul(length->second);
  // Part of the body may have arrived with the headers; the loop below reads just what is missing.
  // Without a Content-Length nothing more is awaited.
  request.Body = data.substr(headerEnd + 4);
  while (request.Body.size() < want) {
    const int n = recv(connection, buffer, sizeof(buffer), 0);
    if (n <= 0) return false;
    request.Body.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

void SendAll(SOCKET connection, const std::string& data) {
  // send may take fewer bytes than offered, so the rest is offered again from where it stopped.
  for (std::size_t sent = 0; sent < data.size();) {
    const int n = send(connection, data.data() + sent, static_cast<int>(data.size() - sent), 0);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

HttpTestServer::HttpTestServer(Handler handler, int port) : handler_(std::move(handler)) {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<u_short>(port));
  // Milliseconds: a fixed port is retried for two minutes.
  const ULONGLONG end = GetTickCount64() + 120000;
  while (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    if (port == 0 || GetTickCount64() > end) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    Sleep(50);  // another test run holds the port
  }
  if (listener_ == INVALID_SOCKET || listen(listener_, SOMAXCONN) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  int size = sizeof(address);
  // With port 0 the system picks the port at bind, so the real number has to be asked for.
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { Serve(); });
}

HttpTestServer::~HttpTestServer() {
  // Set before the listener closes, so that a connection accepted at the last moment is dropped by
  // Serve.
  stopping_ = true;
  closesocket(listener_);
  // Once this thread has ended, workers_ can no longer grow and is read below without the lock.
  acceptor_.join();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Ends any recv a worker is blocked in. The lock must be free again before the joins, because
    // Answer takes it to finish.
    for (const SOCKET connection : open_) shutdown(connection, SD_BOTH);
  }
  for (std::thread& worker : workers_) worker.join();
  WSACleanup();
}

std::vector<ServedRequest> HttpTestServer::Requests() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void HttpTestServer::Serve() {
  for (;;) {
    const SOCKET connection = accept(listener_, nullptr, nullptr);
    if (connection == INVALID_SOCKET) return;  // closed: the server stops
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) {
      closesocket(connection);
      return;
    }
    // Listed under the same lock that Answer needs to remove it, so even a very quick worker finds
    // its entry.
    open_.push_back(connection);
    workers_.emplace_back([this, connection] { Answer(connection); });
  }
}

// One request per connection, then the connection is closed.
void HttpTestServer::Answer(SOCKET connection) {
  ServedRequest request;
  if (ReadRequest(connection, request)) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      // Stored before the handler runs, so requests left unanswered are in Requests() too. The
      // lock is released first, which lets a handler call Requests() itself.
      requests_.push_back(request);
    }
    const std::optional<ServedResponse> response = handler_(request);
    if (response) {
      // A HEAD reply states the length of the body but leaves the body out.
      SendAll(connection, "HTTP/1.1 " + std::to_string(response->Status) + " X\r\nContent-Type: " +
                              response->ContentType + "\r\nContent-Length: " + std::to_string(response->Body.size()) +
                              "\r\nConnection: close\r\n\r\n" + (request.Method == "HEAD" ? "" : response->Body));
    } else {
      // Never answered: wait for the server's end.
      char byte;
      // Bytes that still arrive are thrown away; the loop also ends when the client closes.
      while (!stopping_ && recv(connection, &byte, 1, 0) > 0) {
      }
    }
  }
  shutdown(connection, SD_SEND);
  const std::lock_guard<std::mutex> lock(mutex_);
  // Closed and unlisted under one lock, so the destructor cannot shut down a socket number that
  // has already been given back.
  closesocket(connection);
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (*it == connection) {
      open_.erase(it);
      break;
    }
  }
}

}  // namespace linkhaul::test
