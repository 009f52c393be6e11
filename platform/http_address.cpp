/*
 * Builds the http URL text; a colon in the host means IPv6, so ::1 becomes [::1].
 */
#include "platform/http_client.h"

namespace linkhaul {

std::string HttpAddress(const std::string& host, int port, const std::string& path) {
  const bool ipv6 = host.find(':') != std::string::npos;
  return "http://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + path;
}

}  // namespace linkhaul
