#pragma once
// One capture: from the argument string to the download manager.
#include <optional>
#include <string_view>

#include "handoff/capture_services.h"
#include "links/extract_links.h"
#include "links/link_list.h"
#include "settings/settings.h"

namespace linkhaul {

// The run options that the options window (or a plain start) sets.
struct RunOptions {
  LinkFilter Filter;
  bool SortByExtension = false;
  bool SortAscending = false;
  bool SortDescending = false;
};

// Runs one capture with the system's services (components, process start,
// message boxes). Errors pass to the caller unchanged.
void RunCapture(std::string_view commandLine, const RunOptions& options, const Settings& settings);

// The same with the caller's link list and services. list receives the
// page's links; after a list hand-off that returns it is reset.
void RunCapture(std::string_view commandLine, const RunOptions& options, const Settings& settings, LinkList& list,
                CaptureServices& services);

// The links a capture of commandLine would offer, read once for the options
// window: every link of the page file, unfiltered, or the one link address;
// none when the arguments name neither (the capture then says so).
std::optional<PageLinks> ReadCaptureLinks(std::string_view commandLine);

// Hands over exactly links (chosen from ReadCaptureLinks' and in their
// order) with the page address of commandLine as referrer: two or more as a
// list, one alone. Errors pass to the caller unchanged.
void HandOffChosenLinks(std::string_view commandLine, LinkList links, const Settings& settings);
void HandOffChosenLinks(std::string_view commandLine, LinkList links, const Settings& settings,
                        CaptureServices& services);

constexpr std::string_view kInvalidParametersMessage = "Warning! Invalid Parameters.";

}  // namespace linkhaul
