#pragma once
// Handing the captured links to the download manager the user chose.
#include <string>
#include <string_view>

#include "handoff/capture_objects.h"
#include "handoff/capture_services.h"
#include "handoff/managers.h"
#include "links/link_list.h"
#include "settings/settings.h"

namespace linkhaul {

enum class HandOffMode {
  List,    // the page had two links or more: the whole list
  Single,  // the page had exactly one link
  Direct,  // the command line named a link address instead of a page
};

// What a hand-off works with: the settings (DLManager, PathGetRight), the
// system services and the objects of the current capture.
struct HandOffContext {
  const Settings& Config;
  CaptureServices& Services;
  CaptureObjects& Objects;
};

constexpr std::string_view kInvalidManagerMessage = "Invalid download manager!";
constexpr std::string_view kCaptureMessageTitle = "Linkhual";

// Hands off list (list mode; its position 0 is the referrer too) or the one
// link url/text, with referrer, to the manager named by DLManager. An unknown
// name shows a message and hands nothing over. Errors pass to the caller.
void HandOffLinks(HandOffMode mode, const std::string& referrer, const std::string& url, const std::string& text,
                  const LinkList& list, HandOffContext& context);

// The steps of each mode, for a known manager.
void HandOffList(Manager manager, const std::string& referrer, const LinkList& list, HandOffContext& context);
void HandOffLink(Manager manager, const std::string& referrer, const std::string& url, const std::string& text,
                 HandOffContext& context);

}  // namespace linkhaul
