// Most links of a page are relative paths, queries or fragments against an
// http(s) page. For those the resolver writes the address straight into one
// string: the base's origin, then the path read by the parser's own path
// rules. Everything else (another scheme or host, text to clean first, a
// base of another kind) goes through the full parser.
#include <utility>

#include "links/percent_encode.h"
#include "links/url.h"
#include "links/url_input.h"
#include "links/url_path.h"

namespace linkhaul {
namespace {

using namespace url_internal;

constexpr PathRules kHierarchicalRules{true, false};

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSchemeChar(char c) {
  return IsAsciiAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Text the parser would read unchanged: nothing to trim, nothing to remove.
bool IsClean(std::string_view href) {
  if (href.empty()) return true;
  if (IsC0ControlOrSpace(href.front()) || IsC0ControlOrSpace(href.back())) return false;
  for (const char c : href) {
    if (IsTabOrNewline(c)) return false;
  }
  return true;
}

// Whether href begins with a scheme and ":", which makes it absolute (or,
// as "http:x", a path written with the base's scheme).
bool HasScheme(std::string_view href) {
  if (href.empty() || !IsAsciiAlpha(href[0])) return false;
  std::size_t end = 1;
  while (end < href.size() && IsSchemeChar(href[end])) ++end;
  return end < href.size() && href[end] == ':';
}

bool IsSlash(char c) { return c == '/' || c == '\\'; }

}  // namespace

UrlResolver::UrlResolver(Url base, const QueryEncoder* encoder)
    : base_(std::move(base)),
      encoder_(encoder),
      hierarchical_(IsSpecialScheme(base_.Scheme) && base_.Scheme != "file" && base_.Host.has_value()) {
  if (!hierarchical_) return;
  Url origin = base_;
  origin.Path.clear();
  origin.Query.reset();
  origin.Fragment.reset();
  origin_ = Serialize(origin);
  directory_ = base_.Path;
  ShortenPath(directory_, 0, kHierarchicalRules);
  pathAndQuery_ = base_.Path;
  queryAt_ = pathAndQuery_.size();
  if (base_.Query) pathAndQuery_ += "?" + *base_.Query;
}

std::optional<std::string> UrlResolver::Resolve(std::string_view href) const {
  if (!hierarchical_ || !IsClean(href) || HasScheme(href)) return ResolveInFull(href);
  std::string out;
  out.reserve(origin_.size() + pathAndQuery_.size() + href.size() + 8);
  out = origin_;
  std::string_view rest = href;
  if (href.empty()) {
    out += pathAndQuery_;
    return out;
  }
  if (IsSlash(href[0])) {
    if (href.size() > 1 && IsSlash(href[1])) return ResolveInFull(href);  // another host
    rest.remove_prefix(AppendPath(out, origin_.size(), href.substr(1), kHierarchicalRules) + 1);
  } else if (href[0] == '?') {
    out.append(pathAndQuery_, 0, queryAt_);
  } else if (href[0] == '#') {
    out += pathAndQuery_;
  } else {
    out += directory_;
    rest.remove_prefix(AppendPath(out, origin_.size(), href, kHierarchicalRules));
  }
  if (!rest.empty() && rest[0] == '?') {
    const std::size_t hash = rest.find('#');
    const std::string_view query = rest.substr(1, hash == std::string_view::npos ? hash : hash - 1);
    const bool pageEncoding = base_.Scheme != "ws" && base_.Scheme != "wss";
    out += '?';
    AppendQuery(out, query, EncodeSet::SpecialQuery, pageEncoding ? encoder_ : nullptr);
    rest.remove_prefix(hash == std::string_view::npos ? rest.size() : hash);
  }
  if (!rest.empty()) {  // at "#"
    out += '#';
    AppendPercentEncoded(out, rest.substr(1), EncodeSet::Fragment);
  }
  return out;
}

std::optional<std::string> UrlResolver::ResolveInFull(std::string_view href) const {
  const std::optional<Url> url = ParseUrl(href, &base_, encoder_);
  if (!url) return std::nullopt;
  return Serialize(*url);
}

}  // namespace linkhaul
