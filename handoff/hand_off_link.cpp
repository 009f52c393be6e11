#include <string>

#include "handoff/hand_off.h"
#include "text/command_line.h"

namespace linkhaul {
namespace {

CallArg Text(const std::string& text) { return StringArg{text}; }

// Managers that take one call with some of URL, text and referrer.
void OneCall(HandOffContext& context, const ComponentClass& componentClass, int method, std::vector<CallArg> args) {
  const ComponentObject object = context.Objects.Get(componentClass);
  context.Objects.Session().Call(object, method, args);
}

// One object that is given the values one at a time, then told to go.
void InSteps(HandOffContext& context, const ComponentClass& componentClass,
             const std::vector<std::pair<int, std::vector<CallArg>>>& steps) {
  const ComponentObject object = context.Objects.Get(componentClass);
  for (const auto& [method, args] : steps) context.Objects.Session().Call(object, method, args);
}

}  // namespace

void HandOffLink(Manager manager, const std::string& referrer, const std::string& url, const std::string& text,
                 HandOffContext& context) {
  switch (manager) {
    case Manager::FlashGet:
      return OneCall(context, kFlashGetClass, 3, {Text(url), Text(text), Text(referrer)});
    case Manager::FreeDownloadManager:
      return InSteps(context, kFdmLinkClass, {{8, {Text(referrer)}}, {2, {Text(url)}}, {6, {Text(text)}}, {9, {}}});
    case Manager::ReGet:
      return InSteps(context, kReGetAClass, {{4, {Text(referrer)}}, {2, {Text(url)}}, {10, {Text(text)}}, {1, {}}});
    case Manager::NetAnts:
      return OneCall(context, kNetAntsClass, 1, {Text(url), Text(text), Text(referrer)});
    case Manager::WellGet:
      return OneCall(context, kWellGetClass, 1, {Text(url), Text(text), Text(referrer)});
    case Manager::HiDownload:
      return OneCall(context, kHiDownloadClass, 1, {Text(url), Text(text)});
    case Manager::MassDownloader:
      return OneCall(context, kMassDownloaderClass, 1, {Text(url), Text(text), Text(referrer)});
    case Manager::NetTransport:
      return OneCall(context, kNetTransportClass, 1, {Text(referrer), Text(url), Text(text)});
    case Manager::GetRight:
      // One argument whatever the URL holds; the path is used as the setting has it.
      return context.Services.StartProgram(context.Config.PathGetRight + " " + QuoteArgument(url));
  }
}

}  // namespace linkhaul
