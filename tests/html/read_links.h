#pragma once
// Runs the link reader over a page and writes what it reports as short
// strings: "href|text" for an anchor, "area href|text" for an area, "href
// (cut)|text" when the href was cut.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linkhaul::test {

struct ReadResult {
  std::vector<std::string> links;
  std::vector<std::string> bases;  // every OnBase call

  bool operator==(const ReadResult& other) const { return links == other.links && bases == other.bases; }
};

// The page in chunks of chunkSize bytes (all at once by default).
ReadResult ReadLinks(std::string_view page, std::size_t chunkSize = std::string_view::npos);
// The page in two chunks, split at splitAt.
ReadResult ReadLinksSplit(std::string_view page, std::size_t splitAt);

}  // namespace linkhaul::test
