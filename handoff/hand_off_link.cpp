/*
 * Gives one link to one manager through a switch that picks the way it is received: one component
 * call, a series of setter calls, a program start, an RPC request or the clipboard. The component
 * cases take their object from the capture's CaptureObjects and call it through the shared
 * session. Method numbers and argument order differ by manager, so each case has to agree with the
 * slot notes in managers.h.
 */
#include <string>
#include <utility>
#include <vector>

#include "handoff/current_managers.h"
#include "handoff/hand_off.h"
#include "base/command_line.h"

namespace linkhaul {
namespace {

CallArg Text(std::string_view text) { return StringArg{std::string(text)}; }

// Managers that take one call with some of URL, text and referrer.
void OneCall(HandOffContext& context, const ComponentClass& componentClass, int method, std::vector<CallArg> args) {
  const ComponentObject object = context.Objects.Get(componentClass);
  context.Objects.Session().Call(object, method, args);
}

// One object that is given the values one at a time, then told to go.
void InSteps(HandOffContext& context, const ComponentClass& componentClass,
             const std::vector<std::pair<int, std::vector<CallArg>>>& steps) {
  // The steps go to one object in the order listed. The setters leave their values in it for the
  // closing download call, which therefore has to stay last.
  const ComponentObject object = context.Objects.Get(componentClass);
  for (const auto& [method, args] : steps) context.Objects.Session().Call(object, method, args);
}

}  // namespace

void HandOffLinkTo(Manager manager, const std::string& referrer, std::string_view url, std::string_view text,
                   HandOffContext& context) {
  // There is no default, so a compiler that checks enum switches can point here when a manager is
  // added.
  switch (manager) {
    case Manager::FlashGet:
      return OneCall(context, kFlashGetClass, flashget::kAddLink, {Text(url), Text(text), Text(referrer)});
    case Manager::FreeDownloadManager:
      return InSteps(context, kFdmLinkClass,
                     {{fdm_link::kSetReferrer, {Text(referrer)}},
                      {fdm_link::kSetUrl, {Text(url)}},
                      {fdm_link::kSetText, {Text(text)}},
                      {fdm_link::kDownload, {}}});
    case Manager::ReGet:
      return InSteps(context, kReGetAClass,
                     {{reget_a::kSetReferrer, {Text(referrer)}},
                      {reget_a::kSetUrl, {Text(url)}},
                      {reget_a::kSetText, {Text(text)}},
                      {reget_a::kDownload, {}}});
    case Manager::NetAnts:
      return OneCall(context, kNetAntsClass, netants::kAddLink, {Text(url), Text(text), Text(referrer)});
    case Manager::WellGet:
      return OneCall(context, kWellGetClass, wellget::kAddLink, {Text(url), Text(text), Text(referrer)});
    case Manager::HiDownload:
      // This slot takes no referrer, so the page address is dropped.
      return OneCall(context, kHiDownloadClass, hidownload::kAddLink, {Text(url), Text(text)});
    case Manager::MassDownloader:
      return OneCall(context, kMassDownloaderClass, mass_downloader::kAddLink, {Text(url), Text(text), Text(referrer)});
    case Manager::NetTransport:
      // The referrer comes first here. The arguments are alike in type, so a wrong order would
      // still compile.
      return OneCall(context, kNetTransportClass, net_transport::kAddLink, {Text(referrer), Text(url), Text(text)});
    case Manager::GetRight:
      // One argument whatever the URL holds; the path is used as the setting has it.
      return context.Services.StartProgram(context.Config.PathGetRight + " " + QuoteArgument(url));
    case Manager::Aria2:
    case Manager::Motrix:
      // The braces build an OutgoingLinks with one URL and one text. An empty text still fills its
      // place, which keeps Urls and Texts equally long. The entries are views, so the caller's
      // strings must last until the call returns.
      return HandOffToRpc(RpcEndpointOf(manager, context.Config), {referrer, {url}, {text}}, context);
    case Manager::InternetDownloadManager:
      return context.Services.TransmitLink(std::string(url), referrer);
    case Manager::JDownloader:
      return HandOffToJDownloader({referrer, {url}, {text}}, context);
    case Manager::Clipboard:
      return CopyLinksToClipboard({referrer, {url}, {text}}, context);
  }
}

}  // namespace linkhaul
