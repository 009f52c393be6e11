#pragma once
// The host of an address: a domain (converted to ASCII), an IPv4 or IPv6
// address, or, for schemes other than the special ones, an opaque host.
#include <optional>
#include <string>
#include <string_view>

namespace linkhaul::url_internal {

// The serialized host for input (the text between "//" or "@" and the port
// or path); nullopt when it is no valid host.
std::optional<std::string> ParseHost(std::string_view input, bool isOpaque);

}  // namespace linkhaul::url_internal
