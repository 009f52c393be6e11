#pragma once
// Scanning markup by plain text search: text between markers, an anchor's
// address and text, and a path's extension. Positions are 1-based, 0 means
// "not found", as the extractor resumes scanning from them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace linkhaul {

struct DelimitedMatch {
  std::string Text;
  bool StartFound = false;
  bool EndFound = false;
  std::size_t Position = 0;
};

// Both markers are searched ignoring ASCII case; start 0 means 1.
DelimitedMatch FindDelimited(std::string_view text, std::size_t start, std::string_view startMarker,
                             std::string_view endMarker, bool includeMarkers);

struct AnchorInfo {
  std::string Href;
  std::string Text;
};

// Address and text of one anchor ("<a" ... "</a>"), character references
// decoded and white space tidied as a browser reads them. nullopt when the
// address cannot be cut (a script call without two quotes, an unquoted value
// whose "=" stands after the tag's ">"), which callers tell apart from an
// empty Href (an anchor without an address).
std::optional<AnchorInfo> GetAttributeValue(std::string_view anchor);

// For an anchor whose "</a>" has not been read yet: the length of its start
// that GetAttributeValue's result depends on, whatever follows, besides the
// last 3 characters (which may begin a marker that the following text ends);
// nullopt while any of it may still matter. Without "href" so far that is
// the "<a" alone. Lets a reader drop the rest of a long unfinished anchor.
std::optional<std::size_t> UnfinishedAnchorReach(std::string_view anchor);

// Everything after the last "." of the last path segment, letter case kept.
std::string GetFileExtension(std::string_view path);

}  // namespace linkhaul
