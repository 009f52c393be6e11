#pragma once
// One link as a line of JSON: {"href":"...","text":"..."}.
#include <string>
#include <string_view>

namespace linkhaul {

// s as a JSON string literal, quotes included. Bytes that do not form valid
// UTF-8 come out as U+FFFD, so the line is always valid JSON.
std::string JsonString(std::string_view s);

std::string LinkJsonLine(std::string_view href, std::string_view text);

}  // namespace linkhaul
