#pragma once
// Large generated pages for the extraction benchmark.
#include <cstddef>
#include <string>
#include <vector>

#include "encoding/encoding.h"

namespace linkhaul::bench {

// Lines of text and markup, nearly each holding an anchor of one of the
// forms pages use: quoted and unquoted, upper case, script calls, relative
// and absolute addresses, character references.
void WriteDensePage(const std::string& path, std::size_t bytes);

// The addresses of the anchors of the dense page of that size, in page
// order, as the extraction reads them from their href attributes.
std::vector<std::string> DenseHrefs(std::size_t bytes);

// The same kind of content after an "<aside>" near the top, with no "</a>"
// anywhere after it: the extractor holds one unfinished anchor to the end.
void WriteUnclosedPage(const std::string& path, std::size_t bytes);

// Mostly running text in UTF-8, German, Russian and Japanese, with an
// anchor now and then whose address and text are not ASCII.
void WriteUtf8TextPage(const std::string& path, std::size_t bytes);

// The same in Hindi, Thai and Korean, with emoji: characters whose first
// bytes (E0, ED, F0) narrow the byte that follows.
void WriteUtf8OtherScriptsPage(const std::string& path, std::size_t bytes);

// A Japanese page in Shift_JIS (declared by a <meta>): text, half-width
// katakana and anchors.
void WriteShiftJisPage(const std::string& path, std::size_t bytes);

// A page like the Shift_JIS one in another East Asian encoding (declared
// by a <meta>): Japanese, Chinese or Korean text and anchors.
void WriteEncodedPage(const std::string& path, std::size_t bytes, Encoding encoding);

}  // namespace linkhaul::bench
