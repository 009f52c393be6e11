#pragma once
// The one message the extension sends: {"url", "html"} for a page,
// {"url", "link"} for a single link.
#include <optional>
#include <string>
#include <string_view>

namespace linkhaul::host {

struct PageRequest {
  std::string page;                 // "url": the page's address
  std::string html;                 // "html": the page's HTML, for a page
  std::optional<std::string> link;  // "link": the one link's address
};

// The request in a message's JSON. A message with a link is a link's, any
// HTML beside it notwithstanding. Throws linkhaul::Error when the JSON is
// malformed, a field is missing or not a string, or an address is not
// absolute.
PageRequest ReadPageRequest(std::string_view json);

}  // namespace linkhaul::host
