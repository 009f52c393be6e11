#include "url/as_written.h"

#include "url/percent_encode.h"
#include "url/plain_run.h"
#include "url/url_path.h"

namespace linkhaul::url_internal {

bool IsWrittenAsItStands(std::string_view text, LinkPart part) {
  if (part == LinkPart::kPath && IsDotSegmentStart(text, 0)) return false;
  // One pass over the path, the query and the fragment: each byte that
  // is not plain is looked at in the part it falls in.
  const auto changes = [text, &part](std::size_t at) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    switch (part) {
      case LinkPart::kPath:
        if (c == '/') return IsDotSegmentStart(text, at + 1);
        if (c == '?' || c == '#') {
          part = c == '?' ? LinkPart::kQuery : LinkPart::kFragment;
          return false;
        }
        return c == '\\' || InEncodeSet(byte, EncodeSet::Path);
      case LinkPart::kQuery:
        // The query ends at the first "#".
        if (c == '#') {
          part = LinkPart::kFragment;
          return false;
        }
        return InEncodeSet(byte, EncodeSet::SpecialQuery);
      case LinkPart::kFragment:
        break;
    }
    return InEncodeSet(byte, EncodeSet::Fragment);
  };
  return FindStopAt(text, 0, changes) == text.size();
}

}  // namespace linkhaul::url_internal
