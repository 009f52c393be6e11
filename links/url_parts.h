#pragma once
// Splitting a URL into the six components of relative URLs (RFC 1808 model).
#include <string>
#include <string_view>

namespace linkhaul {

struct UrlParts {
  std::string Scheme;
  std::string NetLoc;
  std::string Path;
  std::string Params;
  std::string Query;
  std::string Fragment;
};

bool operator==(const UrlParts& a, const UrlParts& b);

// Never fails; a component it cannot cut stays empty. Scheme is set only when
// the text before the first ":" is a valid scheme of two characters or more.
UrlParts ParseUrl(std::string_view url);

// Whether ParseUrl gives url a Scheme, without cutting the other parts.
bool HasScheme(std::string_view url);

}  // namespace linkhaul
