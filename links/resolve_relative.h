#pragma once
// Making a page's relative links absolute, by RFC 3986 sections 5.2 to 5.4.
#include <string>
#include <string_view>

namespace linkhaul {

// The target of link against baseUrl; the empty string when baseUrl has no
// scheme. Never fails.
std::string ResolveRelative(std::string_view baseUrl, std::string_view link);

}  // namespace linkhaul
