#pragma once
// The system's 8-bit code page: on Windows the ANSI code page, in which
// linkhaul.ini is kept and in which Refsweep spells the names it looks for
// in a page that does not say it is UTF-8 (Linkhaul reads pages through
// encoding/, see encoding/page_fallback_encoding.h). Elsewhere the system's 8-bit text is UTF-8, the program's own,
// so text passes unchanged.
#include <optional>
#include <string>
#include <string_view>

namespace linkhaul {

// Bytes in the system code page as UTF-8.
std::string FromSystemCodePage(std::string_view bytes);

// UTF-8 spelled in the system code page; nothing when a character of it
// has no spelling there.
std::optional<std::string> ToSystemCodePage(std::string_view utf8);

// The code page's name for messages: "code page 1252", "UTF-8".
std::string SystemCodePageName();

}  // namespace linkhaul
