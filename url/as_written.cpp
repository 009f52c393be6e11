#include "url/as_written.h"

#include "url/percent_encode.h"
#include "url/plain_run.h"
#include "url/url_path.h"

namespace linkhaul::url_internal {
namespace {

bool EndsSegment(char c) { return c == '/' || c == '\\' || c == '?' || c == '#'; }

// Whether the segment that begins at text[start] is "." or ".." in one of
// their forms. Nearly no segment begins with "." or "%", and none of those
// forms is longer than six bytes.
bool IsDotSegmentAt(std::string_view text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && end - start < 7 && !EndsSegment(text[end])) ++end;
  return IsDotSegment(text.substr(start, end - start));
}

// Asked at every "/": the first test, in line, settles nearly all.
inline bool BeginsDotSegment(std::string_view text, std::size_t start) {
  return start < text.size() && (text[start] == '.' || text[start] == '%') && IsDotSegmentAt(text, start);
}

}  // namespace

bool IsWrittenAsItStands(std::string_view text, LinkPart part) {
  if (part == LinkPart::kPath && BeginsDotSegment(text, 0)) return false;
  // The path ends at the first "?" or "#", the query at the first "#".
  const auto changes = [text, &part](std::size_t at) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    switch (part) {
      case LinkPart::kPath:
        if (c == '/') return BeginsDotSegment(text, at + 1);
        if (c == '?' || c == '#') {
          part = c == '?' ? LinkPart::kQuery : LinkPart::kFragment;
          return false;
        }
        return c == '\\' || InEncodeSet(byte, EncodeSet::Path);
      case LinkPart::kQuery:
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
