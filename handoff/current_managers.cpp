/*
 * Hands a capture's links to aria2 or Motrix over JSON-RPC, to JDownloader over its form
 * interface, to Internet Download Manager as a list, or to the clipboard. The functions reach the
 * system only through the services in the context. The HTTP ones send through Exchange, which
 * turns transport failures into messages for the user, and then judge the answer themselves.
 * Failure is reported by throwing Error, and a normal return means that no refusal was seen.
 */
#include "handoff/current_managers.h"

#include <charconv>

#include "base/error.h"
#include "handoff/aria2_rpc.h"
#include "handoff/click_and_load.h"

namespace linkhaul {
namespace {

constexpr std::string_view kLocalHost = "127.0.0.1";
constexpr unsigned kClickAndLoadCheckTimeoutMs = 5000;
constexpr std::size_t kRefusalsNamed = 10;
constexpr unsigned kMessageInformationOk = 64;

// The whole value must be a decimal number: from_chars skips no leading space, and the comparison
// with the end refuses "6800x", where parsing stops after 6800. An empty value is an error too.
// The key serves only to name the setting in the message.
int PortOf(const std::string& key, const std::string& value) {
  int port = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
  if (error != std::errc() || end != value.data() + value.size() || port < 1 || port > 65535) {
    throw Error(key + " \"" + value + "\" in linkhaul.ini is no port number (1 to 65535)");
  }
  return port;
}

// Rounds up, so that 1500 ms reads as 2 seconds and a short timeout is never shown as 0 unless it
// is 0.
std::string Seconds(unsigned ms) { return std::to_string((ms + 999) / 1000); }

// The exchange, its failures told as the user meets them.
HttpResponse Exchange(const std::string& manager, const HttpRequest& request, HandOffContext& context) {
  const std::string address = HttpAddress(request.Host, request.Port, request.Path);
  try {
    return context.Services.SendHttp(request);
  } catch (const HttpError& e) {
    switch (e.What()) {
      case HttpError::Kind::NotListening:
        throw Error(manager + " is not running at " + address);
      case HttpError::Kind::TimedOut:
        // After a timeout it is unknown whether the request was carried out, so the user is sent
        // to the manager rather than told that the links failed.
        throw Error(manager + " at " + address + " did not answer within " + Seconds(request.TimeoutMs) +
                    " seconds; look at " + manager + " to see which links it took");
      case HttpError::Kind::Failed:
        throw Error(manager + ": " + e.what());
    }
    // Reached only by a kind that none of the cases handles; the HttpError then goes on unchanged.
    throw;
  }
}

std::string RefusalText(const RpcEndpoint& endpoint, const std::string& address, const OutgoingLinks& links,
                        const std::vector<Aria2Refusal>& refusals) {
  std::string text = endpoint.Manager + " at " + address + " refused " + std::to_string(refusals.size()) + " of " +
                     std::to_string(links.Urls.size()) + " links; the others were added:";
  // The list is cut to keep the message short: twelve refusals give ten lines and "... and 2
  // more". Each Index lies within Urls because ReadAria2Answer was given the size of Urls as its
  // count.
  for (std::size_t i = 0; i < refusals.size() && i < kRefusalsNamed; ++i) {
    text += "\n" + std::string(links.Urls[refusals[i].Index]) + ": " + refusals[i].Message;
  }
  if (refusals.size() > kRefusalsNamed) text += "\n... and " + std::to_string(refusals.size() - kRefusalsNamed) + " more";
  return text;
}

}  // namespace

RpcEndpoint RpcEndpointOf(Manager manager, const Settings& settings) {
  // Motrix is reached at the local host only, with a port and secret of its own; any other manager
  // passed here gets the aria2 settings, whose address can be set. SecretKey carries the setting's
  // name for the refusal message.
  if (manager == Manager::Motrix) {
    return {"Motrix", std::string(kLocalHost), PortOf("MotrixPort", settings.MotrixPort), settings.MotrixSecret,
            "MotrixSecret"};
  }
  return {"aria2", settings.Aria2Address, PortOf("Aria2Port", settings.Aria2Port), settings.Aria2Secret,
          "Aria2Secret"};
}

void HandOffToRpc(const RpcEndpoint& endpoint, const OutgoingLinks& links, HandOffContext& context) {
  HttpRequest request;
  request.Host = endpoint.Host;
  request.Port = endpoint.Port;
  request.Path = std::string(kAria2RpcPath);
  request.ContentType = "application/json";
  request.Body = Aria2AddUriRequest(links.Urls, links.Referrer, endpoint.Secret);
  request.TimeoutMs = kHandOffTimeoutMs;
  const std::string address = HttpAddress(request.Host, request.Port, request.Path);
  const HttpResponse response = Exchange(endpoint.Manager, request, context);
  Aria2Answer answer;
  try {
    // The body decides, not the HTTP status, so a refusal sent with an error status still yields
    // aria2's own message. The status is only quoted when the body cannot be read as an answer.
    answer = ReadAria2Answer(response.Body, links.Urls.size());
  } catch (const Error&) {
    throw Error(endpoint.Manager + " at " + address + " gave an answer that is not aria2's (HTTP status " +
                std::to_string(response.Status) + "); is another program listening there?");
  }
  if (answer.Refused) {
    throw Error(endpoint.Manager + " at " + address + " refused the links: " + answer.RefusalMessage +
                ". Set " + endpoint.SecretKey + " in linkhaul.ini to its RPC secret.");
  }
  // This throws although the other links were added, so a caller that sends the whole list again
  // would add those twice.
  if (!answer.Refusals.empty()) throw Error(RefusalText(endpoint, address, links, answer.Refusals));
}

void HandOffToJDownloader(const OutgoingLinks& links, HandOffContext& context) {
  const std::string manager = "JDownloader";
  HttpRequest check;
  check.Method = "GET";
  check.Host = std::string(kLocalHost);
  check.Port = kClickAndLoadPort;
  check.Path = std::string(kClickAndLoadCheckPath);
  check.TimeoutMs = kClickAndLoadCheckTimeoutMs;
  const std::string address = HttpAddress(check.Host, check.Port, "");
  // The check comes before the links are sent, so that another program listening on this port does
  // not receive them.
  if (!IsClickAndLoadCheckAnswer(Exchange(manager, check, context).Body)) {
    throw Error("The program at " + address + " is not JDownloader (no Click'n'Load answer at " +
                std::string(kClickAndLoadCheckPath) + ")");
  }
  // Copied to keep the host and port just checked; the method, path and timeout are replaced and a
  // body is added.
  HttpRequest add = check;
  add.Method = "POST";
  add.Path = std::string(kClickAndLoadAddPath);
  add.ContentType = std::string(kFormContentType);
  add.Body = ClickAndLoadAddForm(links.Urls, links.Referrer);
  add.TimeoutMs = kHandOffTimeoutMs;
  const HttpResponse response = Exchange(manager, add, context);
  // The body of this answer is not read: status 200 alone counts as acceptance.
  if (response.Status != 200) {
    throw Error(manager + " at " + address + " refused the links (HTTP status " + std::to_string(response.Status) +
                ")");
  }
}

std::string ClipboardReport(std::size_t n) {
  return n == 1 ? std::string("1 link was copied to the clipboard.")
                : std::to_string(n) + " links were copied to the clipboard.";
}

void CopyLinksToClipboard(const OutgoingLinks& links, HandOffContext& context) {
  std::string text;
  for (const std::string_view url : links.Urls) {
    if (!text.empty()) text += "\r\n";
    text += url;
  }
  // Copying comes first, so the message appears only if the copy did not throw.
  context.Services.CopyToClipboard(text);
  context.Services.ShowMessage(ClipboardReport(links.Urls.size()), "Linkhaul", kMessageInformationOk);
}

void HandOffListToIdm(const OutgoingLinks& links, HandOffContext& context) {
  std::vector<TransmittedLink> rows;
  rows.reserve(links.Urls.size());
  for (std::size_t i = 0; i < links.Urls.size(); ++i) {
    // Texts is read at the same index as Urls and must have an entry for each link. The rows own
    // copies of both strings, since links holds only views.
    rows.push_back({std::string(links.Urls[i]), "", std::string(links.Texts[i]), ""});
  }
  context.Services.TransmitLinks(links.Referrer, rows);
}

}  // namespace linkhaul
