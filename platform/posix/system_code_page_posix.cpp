#include "platform/system_code_page.h"

namespace linkhaul {

// The system's 8-bit text is taken to be UTF-8, as the program's is.
std::string FromSystemCodePage(std::string_view bytes) { return std::string(bytes); }

std::optional<std::string> ToSystemCodePage(std::string_view utf8) { return std::string(utf8); }

std::string SystemCodePageName() { return "UTF-8"; }

}  // namespace linkhaul
