#include "links/markup.h"

#include <algorithm>

#include "text/ascii.h"
#include "links/char_refs.h"

namespace linkhaul {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The address after "=": in the first double quotes after it, else in the
// first single quotes; otherwise unquoted up to the first space inside the
// tag. An unclosed quote gives no address; nullopt when the "=" lies past
// the tag, where no value can be cut.
std::optional<std::string_view> CutHrefValue(std::string_view s, std::size_t eq, std::size_t gt) {
  char quote = '"';
  std::size_t qp = s.find(quote, eq + 1);
  if (qp == npos) {
    quote = '\'';
    qp = s.find(quote, eq + 1);
  }
  if (qp != npos) {
    const std::size_t qe = s.find(quote, qp + 1);
    if (qe == npos) return std::string_view();
    return s.substr(qp + 1, qe - qp - 1);
  }
  if (eq > gt) return std::nullopt;
  // Spaces may stand between "=" and the value, as in quoted values.
  const std::size_t start = std::min(s.find_first_not_of(' ', eq + 1), s.size());
  const std::size_t sp = s.find(' ', start);
  const std::size_t end = sp < gt ? sp : gt;
  if (end <= start) return std::string_view();
  return s.substr(start, end - start);
}

// A script call ("javascript:open('x.zip')") gives the text between its
// outermost single quotes, or double quotes when it has no single quote.
std::optional<std::string_view> UnwrapScriptCall(std::string_view href) {
  if (href.find('(') == npos) return href;
  const char quote = href.find('\'') != npos ? '\'' : '"';
  const std::size_t a = href.find(quote);
  const std::size_t b = href.rfind(quote);
  if (a == npos || a == b) return std::nullopt;
  return href.substr(a + 1, b - a - 1);
}

// The address the page means: references decoded, stray white space gone.
std::string ReadAddress(std::string_view raw) {
  if (raw.find('&') == npos) return StripAddressSpace(raw);
  return StripAddressSpace(DecodeAddressRefs(raw));
}

// The content right before the first closing tag after the start tag, as a
// reader sees it, or the address's last segment when that content is blank.
std::string CutLinkText(std::string_view s, std::size_t gt, std::string_view href) {
  const std::size_t c = s.find("</", gt);
  if (c == npos) return {};
  const std::size_t g = s.rfind('>', c);
  const std::string_view raw = s.substr(g + 1, c - g - 1);
  std::string text = raw.find('&') == npos ? CollapseSpace(raw) : CollapseSpace(DecodeTextRefs(raw));
  if (text.empty()) {
    const std::size_t slash = href.rfind('/');
    text = slash == npos ? href : href.substr(slash + 1);
  }
  return text;
}

}  // namespace

DelimitedMatch FindDelimited(std::string_view text, std::size_t start, std::string_view startMarker,
                             std::string_view endMarker, bool includeMarkers) {
  DelimitedMatch match;
  const std::size_t from = start == 0 ? 0 : start - 1;
  const std::size_t p1 = FindNoCase(text, startMarker, from);
  if (p1 == npos) return match;
  match.StartFound = true;
  match.Position = p1 + 1;
  const std::size_t p2 = FindNoCase(text, endMarker, p1 + startMarker.size());
  if (p2 == npos) return match;
  match.EndFound = true;
  match.Position = p2 + endMarker.size() + 1;
  match.Text = includeMarkers ? text.substr(p1, p2 + endMarker.size() - p1)
                              : text.substr(p1 + startMarker.size(), p2 - p1 - startMarker.size());
  return match;
}

std::optional<AnchorInfo> GetAttributeValue(std::string_view anchor) {
  AnchorInfo info;
  const std::size_t hp = FindNoCase(anchor, "href");
  if (hp == npos) return info;
  const std::size_t gt = anchor.find('>', hp);
  const std::size_t eq = anchor.find('=', hp);
  if (gt == npos || eq == npos) return info;

  std::optional<std::string_view> href = CutHrefValue(anchor, eq, gt);
  if (href) href = UnwrapScriptCall(*href);
  if (!href) return std::nullopt;
  info.Href = ReadAddress(*href);
  if (!info.Href.empty()) info.Text = CutLinkText(anchor, gt, info.Href);
  return info;
}

// Follows GetAttributeValue's searches: each finds the first occurrence after
// the one before, so once all of them have landed, and a double quote has
// settled which quoting applies, no later text changes the result.
std::optional<std::size_t> UnfinishedAnchorReach(std::string_view anchor) {
  const std::size_t hp = FindNoCase(anchor, "href");
  if (hp == npos) return std::min<std::size_t>(anchor.size(), 2);
  const std::size_t gt = anchor.find('>', hp);
  const std::size_t eq = anchor.find('=', hp);
  if (gt == npos || eq == npos) return std::nullopt;
  // Single quotes or none: a double quote further on would still win.
  const std::size_t qp = anchor.find('"', eq + 1);
  const std::size_t qe = qp == npos ? npos : anchor.find('"', qp + 1);
  const std::size_t c = anchor.find("</", gt);
  if (qe == npos || c == npos) return std::nullopt;
  return std::max(qe + 1, c + 2);
}

std::string GetFileExtension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == npos || path.find_first_of("\\/", dot) != npos) return {};
  return std::string(path.substr(dot + 1));
}

}  // namespace linkhaul
