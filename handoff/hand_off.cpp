#include "handoff/hand_off.h"

#include "handoff/managers.h"
#include "platform/message_box.h"

namespace linkhaul {

void HandOffLinks(HandOffMode mode, const std::string& referrer, const std::string& url, const std::string& text,
                  const LinkList& list, HandOffContext& context) {
  const std::optional<Manager> manager = FindManager(context.Config.DLManager);
  if (!manager) {
    context.Services.ShowMessage(kInvalidManagerMessage, kCaptureMessageTitle, kMessageExclamationOk);
    return;
  }
  if (mode == HandOffMode::List) {
    HandOffList(*manager, referrer, list, context);
  } else {
    HandOffLink(*manager, referrer, url, text, context);
  }
}

}  // namespace linkhaul
