// A whole capture over any page and any first argument: it never fails with
// download managers that accept everything, hands over exactly the page's
// links (every pair whole, in some order when sorted, with the page address
// as referrer), or the one link, or shows a message, and leaves the list
// reset after a list hand-off.
//
// Input: one byte of choices (manager, sort flags), the first argument, a
// NUL, then the page.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/command_line.h"
#include "fuzz_input.h"
#include "handoff/run_capture.h"
#include "url/url.h"
#include "base/ascii.h"
#include "platform/text_files.h"

using namespace linkhaul;

namespace {

// What the capture handed over, as the managers saw it.
struct Received {
  // One entry for each SetList call: the page address first, then an address and a text for each
  // link.
  std::vector<std::vector<std::string>> lists;
  std::vector<std::vector<std::string>> callStrings;  // the string arguments of each call
  std::vector<std::string> messages;
};

// Records into a Received that it does not own, so that must outlive the session. Objects are
// numbered from 0, which keeps those of one session apart.
class AcceptingSession : public ComponentSession {
 public:
  explicit AcceptingSession(Received& received) : received_(received) {}
  ComponentObject Create(const ComponentClass&) override { return ComponentObject{made_++}; }
  void SetList(const std::vector<std::string_view>& entries) override {
    // The views are copied into strings, as the list they come from is reset after the hand-off
    // while the record is still to be checked.
    received_.lists.emplace_back(entries.begin(), entries.end());
  }
  void Call(ComponentObject, int, const std::vector<CallArg>& args) override {
    std::vector<std::string> strings;
    for (const CallArg& arg : args) {
      // Arguments of other types are skipped, but a call without strings still adds an empty
      // entry, so callStrings.size() counts the calls.
      if (const auto* text = std::get_if<StringArg>(&arg)) strings.push_back(text->Text);
    }
    received_.callStrings.push_back(std::move(strings));
  }

 private:
  Received& received_;
  std::size_t made_ = 0;
};

class AcceptingServices : public CaptureServices {
 public:
  explicit AcceptingServices(Received& received) : received_(received) {}
  std::unique_ptr<ComponentSession> OpenComponents() override { return std::make_unique<AcceptingSession>(received_); }
  void StartProgram(const std::string&) override { fuzz::PropertyFailed("a program was started"); }
  void ShowMessage(std::string_view text, std::string_view, unsigned) override {
    received_.messages.emplace_back(text);
  }

 private:
  Received& received_;
};

// Entry 0 is the page address, so pairs start at 1: {page, u1, t1, u2, t2} gives (u1, t1) and (u2,
// t2). Sorting both sides this way ignores the order of links but still shows a lost duplicate or
// a text moved to another address.
std::vector<std::pair<std::string, std::string>> SortedPairs(const std::vector<std::string>& entries) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 1; i + 1 < entries.size(); i += 2) pairs.emplace_back(entries[i], entries[i + 1]);
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

void CheckListHandOff(const Received& got, const LinkList& extracted, const std::string& page, bool sorted) {
  if (got.lists.size() != 1 || got.callStrings.size() != 1) fuzz::PropertyFailed("not one list hand-off");
  const std::vector<std::string>& handed = got.lists[0];
  if (handed[0] != page) fuzz::PropertyFailed("the referrer is not the page address");
  const std::vector<std::string>& expected = extracted.Entries();
  // Must come before the comparison below: std::equal with three iterators reads as many entries
  // from expected as handed holds.
  if (handed.size() != expected.size()) fuzz::PropertyFailed("links lost or added");
  const bool same = sorted ? SortedPairs(handed) == SortedPairs(expected)
                           : std::equal(handed.begin() + 1, handed.end(), expected.begin() + 1);
  if (!same) fuzz::PropertyFailed(sorted ? "sorting split or changed a pair" : "the links changed on the way");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // Static, so one path serves the whole process and the file is removed only at exit.
  static const fuzz::ScratchFile file("cached.htm");
  std::string_view rest = fuzz::AsText(data + 1, size - 1);
  const std::size_t nul = rest.find('\0');
  const std::string_view first = rest.substr(0, nul);
  // Without a NUL the whole rest is the first argument and the page is empty.
  const std::string_view pageText = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  file.Write(pageText);

  RunOptions options;
  options.SortAscending = (data[0] & 1) != 0;
  options.SortDescending = (data[0] & 2) != 0;
  options.SortByExtension = (data[0] & 4) != 0;
  // The lowercase name stands for an unknown manager, since the name is compared with its case.
  const Settings settings{(data[0] & 8) != 0 ? "FlashGet" : "flashget", "", ""};
  // The first argument goes in without quotes, so what it contains may push the file path out of
  // second place. The expected page and target are therefore read back with GetArg instead of
  // being taken from first and file.Path().
  const std::string commandLine = std::string(first) + " \"" + file.Path() + "\"";

  Received got;
  AcceptingServices services(got);
  LinkList list;
  RunCapture(commandLine, options, settings, list, services);

  // What the capture should have done, from its two arguments.
  const std::string page(TrimSpaces(GetArg(1, TrimSpaces(commandLine))));
  const std::string target(TrimSpaces(GetArg(2, TrimSpaces(commandLine))));
  const bool known = settings.DLManager == "FlashGet";
  // Without a page address or an existing file, the second argument counts as a link address,
  // handed over in one call with an empty text. With an unknown manager nothing is checked for
  // such an address.
  if (page.empty() || !FileExists(target)) {
    if (ParseUrl(target)) {
      if (known && got.callStrings != std::vector<std::vector<std::string>>{{target, "", page}}) {
        fuzz::PropertyFailed("the link address was not handed over directly");
      }
    } else if (got.messages != std::vector<std::string>{std::string(kInvalidParametersMessage)}) {
      fuzz::PropertyFailed("invalid parameters without their message");
    }
    return 0;
  }
  // Extracted afresh, because RunCapture has already reset its own list when there were two links
  // or more.
  LinkList extracted;
  ExtractLinks(page, target, options.Filter, extracted);
  const std::size_t links = extracted.LinkCount();
  if (!known) {
    if (links > 0 && got.messages.size() != 1) fuzz::PropertyFailed("an unknown manager without its message");
  } else if (links >= 2) {
    // SortByExtension alone does not count as sorting, so the links must then keep the page's
    // order.
    CheckListHandOff(got, extracted, page, options.SortAscending || options.SortDescending);
  } else if (links == 1) {
    const std::vector<std::string> call{std::string(extracted.Url(1)), std::string(extracted.Text(1)), page};
    if (got.callStrings != std::vector<std::vector<std::string>>{call}) {
      fuzz::PropertyFailed("the one link was not handed over");
    }
  } else if (!got.callStrings.empty() || !got.messages.empty()) {
    fuzz::PropertyFailed("a page without links handed something over");
  }
  // A reset list still holds one empty entry, in the page address's place. This is checked for an
  // unknown manager too.
  if (links >= 2 && list.Entries() != std::vector<std::string>{""}) fuzz::PropertyFailed("the list was not reset");
  return 0;
}
