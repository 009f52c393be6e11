#pragma once
// Links that call a script: "javascript:window.open('http://x/a.zip')". The
// address such a link means is the first string literal among the call's
// arguments.
#include <optional>
#include <string>
#include <string_view>

namespace linkhaul {

namespace script_call_internal {

bool HasScriptScheme(std::string_view href);

}  // namespace script_call_internal

// The href's scheme is "javascript" (in any letter case), read as the URL
// parser reads it: leading and trailing C0 controls and spaces left out,
// tabs and line breaks removed.
inline bool IsScriptCall(std::string_view href) {
  // Nearly every link begins with a byte other than "j", "J", a control
  // character or a space, and is told in line: every link is asked.
  if (!href.empty() && static_cast<unsigned char>(href.front()) > 0x20 && (href.front() | 0x20) != 'j') return false;
  return script_call_internal::HasScriptScheme(href);
}

// For a script call: the first string literal ('...' or "...", with \', \"
// and \\ unescaped) inside the first call's parentheses; nullopt when there
// is none (or href is no script call).
std::optional<std::string> ScriptCallAddress(std::string_view href);
// The same as a view: of href, as nearly always, or of storage, which then
// holds the address (unescaped, or taken from href tidied).
std::optional<std::string_view> ScriptCallAddress(std::string_view href, std::string& storage);

}  // namespace linkhaul
