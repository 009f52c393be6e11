#pragma once
// Internet Download Manager's link transmitter, an out-of-process component
// (so the 32-bit and the 64-bit program reach it alike), called through its
// typed interface. Elsewhere than Windows it is never installed.
#include <string>
#include <vector>

namespace linkhaul {

// One row of the list: the values the manager takes per link.
struct TransmittedLink {
  std::string Url;
  std::string Cookies;
  std::string Description;
  std::string UserAgent;
};

// The whole list in one call, with the page as referrer; the manager shows
// its own list to choose from. Throws linkhaul::Error naming the manager.
void TransmitLinks(const std::string& referrer, const std::vector<TransmittedLink>& links);

// One link with its referrer; the manager shows its download dialog.
void TransmitLink(const std::string& url, const std::string& referrer);

// The identifiers the vendor publishes, without braces.
constexpr const char* kLinkTransmitterClassId = "AC746233-E9D3-49CD-862F-068F7B7CCCA4";
constexpr const char* kLinkTransmitter2InterfaceId = "94D09862-1875-4FC9-B434-91CF25C840A1";

}  // namespace linkhaul
