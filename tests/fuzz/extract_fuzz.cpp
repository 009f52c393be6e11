// ExtractLinks finds the same links whatever the chunk size: the page read
// in small chunks gives the list that a reading of the whole page gives.
// (The head section is looked for in the first chunk only, so the small
// chunk is never smaller than the head section.)
#include <algorithm>

#include "fuzz_input.h"
#include "base/ascii.h"
#include "links/extract_links.h"

using namespace linkhaul;

namespace {

std::size_t HeadSpan(std::string_view page) {
  const std::size_t start = FindNoCase(page, "<head>");
  if (start == std::string_view::npos) return 0;
  const std::size_t end = FindNoCase(page, "</head>", start + 6);
  return end == std::string_view::npos ? page.size() : end + 7;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const fuzz::ScratchFile file("page.html");
  const std::string_view page = fuzz::AsText(data + 1, size - 1);
  file.Write(page);

  LinkFilter filter;
  filter.IgnoreItems = {"gif", "css"};
  const std::string pageUrl = "http://host/dir/page.html";

  LinkList whole;
  ExtractLinks(pageUrl, file.Path(), filter, whole, page.size() + 1);
  const std::size_t small = std::max<std::size_t>(8 + std::size_t{data[0]} % 64, HeadSpan(page) + 1);
  LinkList chunked;
  ExtractLinks(pageUrl, file.Path(), filter, chunked, small);
  if (whole.Entries() != chunked.Entries()) {
    fuzz::PropertyFailed("chunk size " + std::to_string(small) + " changed the links");
  }
  for (std::size_t k = 1; k <= whole.LinkCount(); ++k) {
    if (whole.Url(k).empty()) fuzz::PropertyFailed("empty URL stored");
  }
  return 0;
}
