#pragma once
// The text comparison that orders links for the user: letter case ignored,
// punctuation ("|" included) before digits before letters. On Windows it is
// the system's comparison in the user's locale; elsewhere a comparison of
// our own with those properties.
#include <string_view>

namespace linkhaul {

// Negative, zero or positive as a sorts before, with or after b.
int CompareTextNoCase(std::string_view a, std::string_view b);

}  // namespace linkhaul
