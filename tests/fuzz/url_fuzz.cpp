// ParseUrl and ResolveRelative never fail, and a resolved link is either
// empty or absolute: it starts with a scheme by RFC 3986 (a letter, then
// letters, digits, "+", "-" or ".") and ":". A one-letter scheme counts
// there ("g:h" stays "g:h"), although ParseUrl leaves it to resolution.
#include <cctype>

#include "fuzz_input.h"
#include "links/resolve_relative.h"
#include "links/url_parts.h"

using namespace linkhaul;

namespace {

bool IsSchemeCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool IsAbsolute(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    if (!IsSchemeCharacter(url[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  (void)ParseUrl(text);
  const std::size_t cut = text.find('\n');
  const std::string_view base = cut == std::string_view::npos ? "http://host/dir/page.html" : text.substr(0, cut);
  const std::string_view link = cut == std::string_view::npos ? text : text.substr(cut + 1);
  const std::string resolved = ResolveRelative(base, link);
  if (!resolved.empty() && !IsAbsolute(resolved)) fuzz::PropertyFailed("not absolute: " + resolved);
  if (!ParseUrl(base).Scheme.empty() && ParseUrl(link).Scheme.empty() && resolved.empty()) {
    fuzz::PropertyFailed("a relative link against an absolute base resolved to nothing");
  }
  return 0;
}
