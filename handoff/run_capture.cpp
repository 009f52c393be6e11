/*
 * Carries a capture from the command line to the hand-off. The first argument is the page address,
 * the second a page file or a link address. RunCapture does it in one go; ReadCaptureLinks and
 * HandOffChosenLinks split the work so that links can be chosen in between, and each parses the
 * command line anew. Only RunCapture filters and sorts, since a chosen list keeps the order it
 * arrives in.
 */
#include "handoff/run_capture.h"

#include <string>
#include <utility>

#include "handoff/capture_objects.h"
#include "handoff/hand_off.h"
#include "url/url.h"
#include "platform/message_box.h"
#include "platform/text_files.h"
#include "sort/sort_links.h"
#include "base/ascii.h"
#include "base/command_line.h"

namespace linkhaul {
namespace {

// Trimming makes an argument of spaces count as empty in the tests below.
std::string Argument(long n, std::string_view commandLine) { return std::string(TrimSpaces(GetArg(n, commandLine))); }

// "C:\dir\page.htm" reads as an address whose scheme is "c"; a drive
// letter before "\" or a single "/" makes it a path all the same.
bool IsDrivePath(std::string_view target) {
  if (target.size() < 3 || target[1] != ':') return false;
  const char letter = target[0];
  if (!((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z'))) return false;
  return target[2] == '\\' || (target[2] == '/' && target.substr(3, 1) != "/");
}

// A link address is one that is valid on its own, without a page to read
// it against, and no path.
bool IsLinkAddress(const std::string& target) { return ParseUrl(target).has_value() && !IsDrivePath(target); }

// Sorting and the list call need two links. A single link goes out alone and stays in list
// afterwards; with none, nothing is handed over and no message appears.
void HandOffPage(const std::string& page, const std::string& pageFile, const RunOptions& options, LinkList& list,
                 HandOffContext& context) {
  ExtractLinks(page, pageFile, options.Filter, list);
  const std::size_t links = list.LinkCount();
  if (links >= 2) {
    SortLinks(list, ChosenSortOrder(options.SortByExtension, options.SortAscending, options.SortDescending));
    list.SetReferrer(page);
    HandOffList(list, context);
    list.Reset();  // skipped when the hand-off fails
  } else if (links == 1) {
    list.SetReferrer(page);
    HandOffLink(page, list.Url(1), list.Text(1), context);
  }
}

}  // namespace

void RunCapture(std::string_view commandLine, const RunOptions& options, const Settings& settings, LinkList& list,
                CaptureServices& services) {
  const std::string_view arguments = TrimSpaces(commandLine);
  const std::string page = Argument(1, arguments);
  const std::string target = Argument(2, arguments);
  const bool pageFileExists = FileExists(target);
  // Every object made during the capture is released when this goes, error or not.
  CaptureObjects objects(services);
  HandOffContext context{settings, services, objects};
  // A page file counts only with a page address. Without one, the target can still pass as a link
  // address, but a drive path such as "C:\dir\page.htm" ends in the message.
  if (!page.empty() && pageFileExists) {
    HandOffPage(page, target, options, list, context);
  } else if (IsLinkAddress(target)) {
    HandOffLink(page, target, std::string_view(), context);
  } else {
    services.ShowMessage(kInvalidParametersMessage, kCaptureMessageTitle, kMessageExclamationOk);
  }
}

std::optional<PageLinks> ReadCaptureLinks(std::string_view commandLine) {
  const std::string_view arguments = TrimSpaces(commandLine);
  const std::string page = Argument(1, arguments);
  const std::string target = Argument(2, arguments);
  // The tests run in the same order as in RunCapture, so both read the arguments alike.
  if (!page.empty() && FileExists(target)) return ReadPageLinks(page, target);
  if (!IsLinkAddress(target)) return std::nullopt;
  PageLinks link;
  // Links and Hrefs each get one entry, which keeps them in step.
  link.Links.Append(target, std::string_view());
  link.Hrefs.push_back(target);
  return link;
}

// links is taken by value, so setting the referrer leaves the caller's list as it was.
void HandOffChosenLinks(std::string_view commandLine, LinkList links, const Settings& settings,
                        CaptureServices& services) {
  const std::string page = Argument(1, TrimSpaces(commandLine));
  CaptureObjects objects(services);
  HandOffContext context{settings, services, objects};
  if (links.LinkCount() >= 2) {
    links.SetReferrer(page);
    HandOffList(links, context);
  } else if (links.LinkCount() == 1) {
    // The URL and text come from the local links, which lives until the hand-off returns.
    HandOffLink(page, links.Url(1), links.Text(1), context);
  }
}

void HandOffChosenLinks(std::string_view commandLine, LinkList links, const Settings& settings) {
  CaptureServices services;
  HandOffChosenLinks(commandLine, std::move(links), settings, services);
}

void RunCapture(std::string_view commandLine, const RunOptions& options, const Settings& settings) {
  LinkList list;
  // Created here so that it outlives the CaptureObjects that the overload builds on it.
  CaptureServices services;
  RunCapture(commandLine, options, settings, list, services);
}

}  // namespace linkhaul
