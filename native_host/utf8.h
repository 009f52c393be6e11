#pragma once
// UTF-8 encoding and decoding for the JSON reader and writer.
#include <cstddef>
#include <string>
#include <string_view>

namespace linkhaul::host {

// Appends code point cp (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// The code point that starts at text[pos], moving pos past it. A byte that
// begins no well-formed sequence (stray continuation, overlong form,
// surrogate, beyond U+10FFFF, cut short) gives U+FFFD and moves one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace linkhaul::host
