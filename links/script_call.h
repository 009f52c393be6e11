#pragma once
// Links that call a script: "javascript:window.open('http://x/a.zip')". The
// address such a link means is the first string literal among the call's
// arguments.
#include <optional>
#include <string>
#include <string_view>

namespace linkhaul {

// The href's scheme is "javascript" (in any letter case), read as the URL
// parser reads it: leading and trailing C0 controls and spaces left out,
// tabs and line breaks removed.
bool IsScriptCall(std::string_view href);

// For a script call: the first string literal ('...' or "...", with \', \"
// and \\ unescaped) inside the first call's parentheses; nullopt when there
// is none (or href is no script call).
std::optional<std::string> ScriptCallAddress(std::string_view href);

}  // namespace linkhaul
