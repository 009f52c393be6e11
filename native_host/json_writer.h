#pragma once
// Writing the little JSON the host sends: answers and host manifests.
#include <string>
#include <string_view>

namespace linkhaul::host {

// text as a JSON string in ASCII only: quotes and backslashes escaped,
// control characters and everything beyond ASCII as \u escapes (surrogate
// pairs above U+FFFF), bytes that are not UTF-8 as U+FFFD. Whatever the text
// holds, the browser's strict parser accepts the result.
std::string JsonString(std::string_view text);

}  // namespace linkhaul::host
