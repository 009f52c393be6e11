#pragma once
// Character references in markup text ("&amp;", "&#38;", "&#x26;"), and
// the white space rules that browsers apply to addresses and link texts.
#include <string>
#include <string_view>

namespace linkhaul {

// Decodes the references that addresses use (amp, lt, gt, quot, apos, nbsp,
// decimal and hexadecimal). Code points 0 to 127 become that byte; any
// other becomes its UTF-8 bytes percent-encoded, as the page's code page is
// not known here and every server reads that form. An "&" that starts no
// known reference stays as it is.
std::string DecodeAddressRefs(std::string_view text);

// The same references in text meant for reading: a no-break space becomes a
// space, other code points above 127 keep the reference as written.
std::string DecodeTextRefs(std::string_view text);

// Without leading and trailing ASCII white space, and without the tabs and
// line breaks inside (a space inside stays), as browsers read an address.
std::string StripAddressSpace(std::string_view href);

// Runs of ASCII white space as one space, none at either end.
std::string CollapseSpace(std::string_view text);

}  // namespace linkhaul
