#pragma once
// aria2's JSON-RPC interface: the one request that adds a page's links and
// the reading of its answer.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace linkhaul {

constexpr std::string_view kAria2RpcPath = "/jsonrpc";

// A system.multicall of one aria2.addUri per URL, in order, each with the
// option referer set to referrer and, when secret is not empty, the first
// parameter "token:<secret>".
std::string Aria2AddUriRequest(const std::vector<std::string_view>& urls, std::string_view referrer,
                               std::string_view secret);

// A link aria2 refused, and its reason.
struct Aria2Refusal {
  std::size_t Index = 0;  // 0-based, in request order
  std::string Message;
};

struct Aria2Answer {
  // aria2 refused the request as a whole (a wrong secret: "Unauthorized").
  bool Refused = false;
  std::string RefusalMessage;
  std::vector<Aria2Refusal> Refusals;  // links refused one by one
};

// Reads the answer to a request for count links. Throws linkhaul::Error when
// the body is no JSON-RPC answer to it (another program on the port).
Aria2Answer ReadAria2Answer(std::string_view body, std::size_t count);

}  // namespace linkhaul
