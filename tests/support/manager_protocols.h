#pragma once
// What each download manager must receive, written once: the objects made,
// the calls in order with their arguments, the objects released. The
// recorder tests and the tests against real COM under Wine render the same
// table each in the form their recorder writes.
#include <string>
#include <vector>

namespace linkhaul::test {

struct ProtocolArg {
  enum Kind { Text, ListByRef, ListByValue, Texts, Object } Is;
  std::vector<std::string> Values;  // the text; the list's entries; the array's texts; the object's label
};

struct ProtocolStep {
  enum Kind { New, Call, Release } Is;
  std::string Object;  // the class's label: "FlashGet", "FDM list", "ReGet A", ...
  int Method = 0;      // counted from 1 after IUnknown's and IDispatch's seven
  std::vector<ProtocolArg> Args;
};
using Protocol = std::vector<ProtocolStep>;

struct PageLink {
  std::string Url;
  std::string Text;
};

// A list hand-off (two links or more) to one of the eight managers reached
// through components, and a one-link hand-off (single and direct modes).
Protocol ListProtocol(const std::string& manager, const std::string& referrer, const std::vector<PageLink>& links);
Protocol LinkProtocol(const std::string& manager, const std::string& referrer, const std::string& url,
                      const std::string& text);

// As the recording services write it (tests/handoff/recording_services.h).
std::vector<std::string> AsRecorded(const Protocol& protocol);
// As the stand-in components log it (tests/handoff/fixtures/component_server.cpp).
std::vector<std::string> AsLogged(const Protocol& protocol);

}  // namespace linkhaul::test
