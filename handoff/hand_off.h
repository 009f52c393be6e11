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

// What a hand-off works with: the settings (DLManager, PathGetRight), the
// system services and the objects of the current capture.
struct HandOffContext {
  const Settings& Config;
  CaptureServices& Services;
  CaptureObjects& Objects;
};

constexpr std::string_view kInvalidManagerMessage = "Invalid download manager!";
// "Linkhual" is meant: the capture's messages carry this title, and users
// and their scripts look for it.
constexpr std::string_view kCaptureMessageTitle = "Linkhual";

// The page's links (two or more) with the list's referrer, to the manager
// named by DLManager. An unknown name shows a message and hands nothing
// over. Errors pass to the caller.
void HandOffList(const LinkList& list, HandOffContext& context);

// One link with its referrer: the page's only link, or the link address
// the command line named. Unknown names and errors as for a list.
void HandOffLink(const std::string& referrer, std::string_view url, std::string_view text, HandOffContext& context);

// The steps for a known manager.
void HandOffListTo(Manager manager, const LinkList& list, HandOffContext& context);
void HandOffLinkTo(Manager manager, const std::string& referrer, std::string_view url, std::string_view text,
                   HandOffContext& context);

}  // namespace linkhaul
