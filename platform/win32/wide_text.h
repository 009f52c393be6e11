#pragma once
// The one crossing between the program's text, UTF-8 in std::string, and
// the system's, UTF-16: every wide call takes and gives its text through
// these. The system's 8-bit ANSI code page is reached through UTF-16 too.
#include <string>
#include <string_view>

namespace linkhaul {

// UTF-8 as UTF-16. Bytes that are not UTF-8 throughout are read in the ANSI
// code page instead: such text comes from a page in that code page, which
// is how the system always read it, rather than lost.
std::wstring Widen(std::string_view utf8);
// The same into wide, reusing its storage (for calls made very often).
void WidenInto(std::string_view utf8, std::wstring& wide);
// UTF-16 as UTF-8. A lone surrogate half, which no UTF-8 can hold, becomes
// U+FFFD.
std::string Narrow(std::wstring_view wide);

// Bytes in the ANSI code page as UTF-16.
std::wstring WidenAnsi(std::string_view bytes);
// UTF-16 in the ANSI code page into bytes; false when some character has no
// spelling there (no look-alike is put in its place).
bool NarrowAnsi(std::wstring_view wide, std::string& bytes);
// The ANSI code page's number, for messages.
unsigned AnsiCodePage();

}  // namespace linkhaul
