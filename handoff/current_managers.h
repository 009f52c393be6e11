#pragma once
// The hand-off to the managers people run today: aria2 and Motrix over
// JSON-RPC, JDownloader over Click'n'Load, Internet Download Manager through
// its link transmitter, and the clipboard. Each takes the links in page
// order with the page as referrer, all in one exchange.
#include <string>
#include <string_view>
#include <vector>

#include "handoff/hand_off.h"

namespace linkhaul {

// Where an aria2 JSON-RPC interface listens, from the settings.
struct RpcEndpoint {
  std::string Manager;  // for messages
  std::string Host;
  int Port = 0;
  std::string Secret;
  std::string SecretKey;  // the setting to fix when the secret is refused
};

// Aria2 or Motrix; throws linkhaul::Error for a port setting that is no port.
RpcEndpoint RpcEndpointOf(Manager manager, const Settings& settings);

// How long a manager may take to answer a hand-off.
constexpr unsigned kHandOffTimeoutMs = 30000;

// One link (texts) or a list, by manager. urls[k] has text texts[k].
struct OutgoingLinks {
  std::string Referrer;
  std::vector<std::string_view> Urls;
  std::vector<std::string_view> Texts;
};

void HandOffToRpc(const RpcEndpoint& endpoint, const OutgoingLinks& links, HandOffContext& context);
void HandOffToJDownloader(const OutgoingLinks& links, HandOffContext& context);
void CopyLinksToClipboard(const OutgoingLinks& links, HandOffContext& context);
void HandOffListToIdm(const OutgoingLinks& links, HandOffContext& context);

// The text that reports n links copied.
std::string ClipboardReport(std::size_t n);

}  // namespace linkhaul
