#pragma once
// Just enough JSON for the browser's messages: one object whose string
// members are decoded; every other value is checked and skipped.
#include <map>
#include <string>
#include <string_view>

namespace linkhaul::host {

struct JsonMember {
  bool isString = false;
  std::string text;  // the decoded string, UTF-8, when isString
};

// Members by name; of a name given twice the last counts, as browsers do.
using JsonObject = std::map<std::string, JsonMember>;

// text as exactly one JSON object (RFC 8259), white space around it
// allowed. Escaped lone surrogates become U+FFFD. Nested values are skipped
// without recursion, so no depth of brackets exhausts the stack. Throws
// linkhaul::Error naming what was expected and the byte offset.
JsonObject ParseJsonObject(std::string_view text);

}  // namespace linkhaul::host
