#pragma once
// The encoding of a page as a browser finds it from the page's first bytes:
// a byte order mark; otherwise the encoding a <meta> element (or an XML
// declaration) near the top declares; otherwise the fallback the caller
// names (the system's ANSI code page, see encoding/page_fallback_encoding.h).
#include <cstddef>
#include <optional>
#include <string_view>

#include "encoding/encoding.h"

namespace linkhaul {

// How many bytes at the top of a page are looked at for a declaration.
constexpr std::size_t kPrescanBytes = 1024;

struct SniffedEncoding {
  Encoding encoding;
  std::size_t bomLength;  // the byte order mark's bytes, to be skipped; 0 without one
};

// pageStart: the page's first kPrescanBytes bytes, or the whole page when
// it is shorter (bytes beyond the first kPrescanBytes are not looked at).
SniffedEncoding SniffEncoding(std::string_view pageStart, Encoding fallback);

// The encoding declared in bytes by <meta charset=...>, by <meta
// http-equiv="content-type" content="...; charset=...">, or by an XML
// declaration; none when bytes declare nothing a browser would follow.
// A declared UTF-16 is taken for UTF-8 and x-user-defined for windows-1252,
// as browsers do.
std::optional<Encoding> PrescanEncoding(std::string_view bytes);

}  // namespace linkhaul
