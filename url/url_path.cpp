/*
 * Turns a link's path into serialized segments appended to an address held in out, working off dot
 * segments on the way. AppendPath first consumes leading "../" and "./", then asks StraightPathOf
 * whether the rest can be written in one piece, and otherwise goes segment by segment, taking back
 * what a dot segment wrote. ShortenPath does the climbing for both steps and cuts nothing before
 * pathStart.
 */
#include "url/url_path.h"

#include <array>
#include <optional>

#include "base/ascii.h"
#include "url/percent_encode.h"
#include "url/plain_run.h"

namespace linkhaul::url_internal {
namespace {

bool IsDotLike(std::string_view text) { return text == "." || text == "%2e" || text == "%2E"; }

bool IsSingleDot(std::string_view segment) { return IsDotLike(segment); }

bool IsDoubleDot(std::string_view segment) {
  if (segment == "..") return true;
  if (segment.size() < 4 || segment.size() > 6) return false;
  // The first dot takes one byte when plain and three when encoded, so the split falls at 1 or 3:
  // ".%2e" splits at 1, "%2e." at 3.
  for (std::size_t firstLength : {1, 3}) {
    if (firstLength < segment.size() && IsDotLike(segment.substr(0, firstLength)) &&
        IsDotLike(segment.substr(firstLength))) {
      return true;
    }
  }
  return false;
}

bool EndsSegment(char c, PathRules rules) { return c == '/' || (rules.special && c == '\\'); }

bool EndsSegmentOfSpecial(char c) { return c == '/' || c == '\\' || c == '?' || c == '#'; }

}  // namespace

// None of the forms of a dot segment is longer than six bytes.
bool IsDotSegmentAt(std::string_view text, std::size_t start) {
  // Reads up to seven bytes, one more than the longest form, so that "%2e%2ex" comes out too long
  // to match instead of being cut to "%2e%2e".
  std::size_t end = start;
  while (end < text.size() && end - start < 7 && !EndsSegmentOfSpecial(text[end])) ++end;
  return IsDotSegment(text.substr(start, end - start));
}

bool IsDotSegment(std::string_view segment) {
  // Every dot segment begins with "." or "%"; most segments begin otherwise.
  return !segment.empty() && (segment[0] == '.' || segment[0] == '%') && (IsSingleDot(segment) || IsDoubleDot(segment));
}

std::optional<StraightPath> StraightPathOf(std::string_view input) {
  // No "/" stands before the first segment, so the callback below would not test it.
  if (IsDotSegmentStart(input, 0)) return std::nullopt;
  StraightPath path;
  bool straight = true;
  path.length = FindStopAt(input, 0, [input, &path, &straight](std::size_t at) {
    const char c = input[at];
    if (c == '/') {
      straight = !IsDotSegmentStart(input, at + 1);
      return !straight;
    }
    if (c == '?' || c == '#') return true;  // the path ends
    if (c == '\\') {
      straight = false;
      return true;
    }
    // Only the first such byte is recorded, but the scan goes on: a later dot segment or "\" still
    // rules the path out.
    if (!path.encodes && InEncodeSet(static_cast<unsigned char>(c), EncodeSet::Path)) {
      path.firstEncoded = at;
      path.encodes = true;
    }
    return false;
  });
  if (!straight) return std::nullopt;
  return path;
}

bool IsWindowsDriveLetter(std::string_view text) {
  return text.size() == 2 && IsAsciiLetter(text[0]) && (text[1] == ':' || text[1] == '|');
}

bool StartsWithWindowsDriveLetter(std::string_view text) {
  if (text.size() < 2 || !IsWindowsDriveLetter(text.substr(0, 2))) return false;
  if (text.size() == 2) return true;
  const char c = text[2];
  return c == '/' || c == '\\' || c == '?' || c == '#';
}

namespace {

// path (not empty) without its last segment.
std::string_view WithoutLastSegment(std::string_view path) {
  // A segment is short: its "/" looked for in line, not through rfind.
  std::size_t last = path.size() - 1;
  while (last > 0 && path[last] != '/') --last;
  return path.substr(0, last);
}

}  // namespace

// "/a/b" becomes "/a", and "/a" becomes empty. An empty path is left alone, so surplus climbs stop
// at the root.
void ShortenPath(std::string& out, std::size_t pathStart, PathRules rules) {
  if (out.size() <= pathStart) return;
  const std::string_view path = std::string_view(out).substr(pathStart);
  const std::string_view shortened = WithoutLastSegment(path);
  if (rules.file && shortened.empty()) {
    const std::string_view only = path.substr(1);
    if (only.size() == 2 && IsAsciiLetter(only[0]) && only[1] == ':') return;
  }
  out.resize(pathStart + shortened.size());
}

std::size_t AppendPath(std::string& out, std::size_t pathStart, std::string_view input, PathRules rules) {
  // Leading "../" and "./", as many relative links begin, do what the loop
  // below would do with them, without writing them first; the rest is then
  // often plain.
  std::size_t i = 0;
  for (;;) {
    const std::string_view rest = input.substr(i);
    if (rest.substr(0, 3) == "../") {
      ShortenPath(out, pathStart, rules);
      i += 3;
    } else if (rest.substr(0, 2) == "./") {
      i += 2;
    } else {
      break;
    }
  }
  // A file path takes the loop, since its first segment may be a drive letter to rewrite.
  const std::optional<StraightPath> straight = rules.file ? std::nullopt : StraightPathOf(input.substr(i));
  if (straight) {
    out.push_back('/');
    const std::string_view path = input.substr(i, straight->length);
    if (straight->encodes) {
      AppendPercentEncoded(out, path, EncodeSet::Path, straight->firstEncoded);
    } else {
      out.append(path);
    }
    return i + straight->length;
  }
  for (;;) {
    const std::size_t segmentStart = out.size();
    out.push_back('/');
    std::size_t end = i;
    while (end < input.size() && !EndsSegment(input[end], rules) && input[end] != '?' && input[end] != '#') ++end;
    AppendPercentEncoded(out, input.substr(i, end - i), EncodeSet::Path);
    const bool slash = end < input.size() && EndsSegment(input[end], rules);
    const std::string_view segment = std::string_view(out).substr(segmentStart + 1);
    if (IsDoubleDot(segment)) {
      // The ".." just written goes first, or ShortenPath would drop it instead of the segment
      // before: "/a/.." is cut to "/a", then to nothing.
      out.resize(segmentStart);
      ShortenPath(out, pathStart, rules);
      // "a/.." ends in a directory: its path keeps a final empty segment.
      if (!slash) out.push_back('/');
    } else if (IsSingleDot(segment)) {
      out.resize(segmentStart);
      if (!slash) out.push_back('/');
    } else if (rules.file && segmentStart == pathStart && IsWindowsDriveLetter(segment)) {
      // Past the "/" and the letter, this is the second character of the drive letter: "/C|"
      // becomes "/C:", the form ShortenPath looks for.
      out[segmentStart + 2] = ':';
    }
    if (!slash) return end;
    // Steps over the separator. When that was input's last byte, the next round writes an empty
    // segment, so "a/" gives "/a/".
    i = end + 1;
  }
}

}  // namespace linkhaul::url_internal
