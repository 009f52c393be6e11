/*
 * Looks up the configured manager on each call and passes the links on to HandOffListTo or
 * HandOffLinkTo. Both entry points share one helper for the lookup and its message, so an unknown
 * name ends either of them after the message, before an object is requested or a program started.
 */
#include "handoff/hand_off.h"

#include <optional>

#include "handoff/managers.h"
#include "platform/message_box.h"

namespace linkhaul {
namespace {

// The manager DLManager names; nullopt, after the message, for none.
std::optional<Manager> ChosenManager(HandOffContext& context) {
  const std::optional<Manager> manager = FindManager(context.Config.DLManager);
  if (!manager) context.Services.ShowMessage(kInvalidManagerMessage, kCaptureMessageTitle, kMessageExclamationOk);
  return manager;
}

}  // namespace

void HandOffList(const LinkList& list, HandOffContext& context) {
  if (const std::optional<Manager> manager = ChosenManager(context)) HandOffListTo(*manager, list, context);
}

void HandOffLink(const std::string& referrer, std::string_view url, std::string_view text, HandOffContext& context) {
  if (const std::optional<Manager> manager = ChosenManager(context)) {
    HandOffLinkTo(*manager, referrer, url, text, context);
  }
}

}  // namespace linkhaul
