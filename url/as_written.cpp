#include "url/as_written.h"

#include <optional>

#include "url/percent_encode.h"
#include "url/plain_run.h"
#include "url/url_path.h"

namespace linkhaul::url_internal {

bool IsWrittenAsItStands(std::string_view text, LinkPart part) {
  std::size_t start = 0;
  if (part == LinkPart::kPath) {
    const std::optional<StraightPath> path = StraightPathOf(text, true);
    if (!path) return false;
    if (path->length == text.size()) return true;
    part = text[path->length] == '?' ? LinkPart::kQuery : LinkPart::kFragment;
    start = path->length + 1;
  }
  // The query ends at the first "#".
  const auto changes = [text, &part](std::size_t at) {
    const char c = text[at];
    if (part == LinkPart::kFragment) return InEncodeSet(static_cast<unsigned char>(c), EncodeSet::Fragment);
    if (c == '#') {
      part = LinkPart::kFragment;
      return false;
    }
    return InEncodeSet(static_cast<unsigned char>(c), EncodeSet::SpecialQuery);
  };
  return FindStopAt(text, start, changes) == text.size();
}

}  // namespace linkhaul::url_internal
