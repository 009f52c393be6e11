#pragma once
// Whether a page says that it is UTF-8, so that the file names looked for in
// it are spelled in UTF-8; a page that does not say so is in the system's
// code page. Only the page's first bytes are looked at, as a browser does.
#include <cstddef>
#include <string_view>

namespace linkhaul {

// How much of the page's beginning decides.
constexpr std::size_t kEncodingDeclarationBytes = 1024;

// True when head begins with the UTF-8 byte-order mark, or when the first
// meta element in it that names an encoding (by charset="...", or by
// http-equiv="content-type" with content="...; charset=...") names UTF-8.
// Comments are passed over and other tags' attributes are not taken for one.
bool DeclaresUtf8(std::string_view head);

}  // namespace linkhaul
