#pragma once
// Internationalized domain names: a domain in Unicode to the ASCII form that
// DNS and addresses carry ("bücher.example" to "xn--bcher-kva.example"), by
// Unicode's UTS #46 processing, as browsers do it. Windows converts with
// IdnToAscii, elsewhere libidn2 does.
#include <optional>
#include <string>
#include <string_view>

namespace linkhaul {

// utf8Domain mapped (case folded, normalized), checked and converted label
// by label; nullopt when the domain is no valid one. Nontransitional ("ß"
// stays "ß"), hyphens unchecked, bidi and joiner rules checked; the STD3
// ASCII rules and the DNS length limits only when beStrict.
std::optional<std::string> DomainToAscii(std::string_view utf8Domain, bool beStrict);

}  // namespace linkhaul
