#pragma once
// Text as a JSON string, for the host's answers and manifests and for the
// developer tools' output.
#include <string>
#include <string_view>

namespace linkhaul {

// text as a JSON string in ASCII only: quotes and backslashes escaped,
// control characters and everything beyond ASCII as \u escapes (surrogate
// pairs above U+FFFF), bytes that are not UTF-8 as U+FFFD, one for each
// maximal subpart as a decoder reads them. Whatever the text holds, a strict
// JSON parser accepts the result.
std::string JsonString(std::string_view text);

}  // namespace linkhaul
