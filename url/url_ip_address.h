#pragma once
// The numeric hosts of addresses: IPv4 in all the number forms browsers
// accept ("0x7f.1", "2130706433", "0177.0.0.1"), and IPv6 with "::".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linkhaul::url_internal {

// Whether a host's last label is a number, which makes the host an IPv4
// address (or invalid) rather than a domain.
bool EndsInANumber(std::string_view host);

std::optional<std::uint32_t> ParseIpv4(std::string_view host);
std::string SerializeIpv4(std::uint32_t address);

using Ipv6Address = std::array<std::uint16_t, 8>;

// The text between "[" and "]".
std::optional<Ipv6Address> ParseIpv6(std::string_view text);
// Lower-case hexadecimal, the first longest run of two or more zero pieces
// written "::", without the brackets.
std::string SerializeIpv6(const Ipv6Address& address);

}  // namespace linkhaul::url_internal
